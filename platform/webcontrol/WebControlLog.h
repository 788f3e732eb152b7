// The web control's diagnostics: what a page or a navigation got wrong, for the developer.
#pragma once

#include "LogHook.h"

#include <string>

namespace webcontrol {

// One failure line, source "webcontrol", any token in it masked. Lines come from the thread that owns
// the control.
void LogWebControl(const std::wstring& text);

// Sends the lines to the program's log writer (tests read them); null restores the default, the
// debugger output and the standard error stream. Returns the hook it replaced.
LogHook SetWebControlLogHook(LogHook hook);

}  // namespace webcontrol
