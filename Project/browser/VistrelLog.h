// The module's few diagnostics: bridge calls, pages and messages it drops, and calls it refuses.
#pragma once

#include "LogHook.h"

#include <string>

// One warning line, source "Vistrel", any token in it masked.
void LogVistrel(const std::wstring& text);

// A refusal that a page can bring about again and again in browser `browserId`: only the first of
// each text is written; the rest are counted (RefusalTally).
void LogVistrelRefusal(int browserId, const std::wstring& text);
// When the browser closes: one line per text with the number of its refusals that were not written.
void LogVistrelCountedRefusals(int browserId);

// Sends the lines to the host's log writer (CefBrowserObject::SetLogHook hands it on); null restores
// the default, the debugger output and the standard error stream. Returns the hook it replaced.
LogHook SetVistrelLogHook(LogHook hook);
