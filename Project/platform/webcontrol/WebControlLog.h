// The web control's diagnostics: what a page or a navigation got wrong, for the developer.
#pragma once

#include <functional>
#include <string>

namespace webcontrol {

// One line to the debugger output and the standard error stream, any token in it masked.
void LogWebControl(const std::wstring& text);

// Sends the lines elsewhere (tests read them); an empty function restores the default. Returns
// the one it replaced. Lines come from the thread that owns the control.
using WebControlLogSink = std::function<void(const std::wstring& line)>;
WebControlLogSink ReplaceWebControlLogSink(WebControlLogSink sink);

}  // namespace webcontrol
