// The module's few diagnostics: bridge calls and messages it drops, and calls it refuses.
#pragma once

#include "LogHook.h"

#include <string>

// One warning line, source "Vistrel", any token in it masked.
void LogVistrel(const std::wstring& text);

// Sends the lines to the host's log writer (CefBrowserObject::SetLogHook hands it on); null restores
// the default, the debugger output and the standard error stream. Returns the hook it replaced.
LogHook SetVistrelLogHook(LogHook hook);
