#pragma once
#include <functional>
#include <string>

// The launcher writes its diagnostics to the debugger output only, one line per call, as narrow text
// in the system code page.
void DebugLog(const std::string& line);

// Wide texts (the Chinese literals among them) reach the debugger output in the system code page.
void DebugLog(const std::wstring& line);

// A LogHook: the layers' and the worker threads' lines take the same road, as "[source] text".
void DebugLogHook(int level, const wchar_t* source, const wchar_t* text);

// Lets a test see every line in the process as it is written; an empty observer stops that.
using DebugLogObserver = std::function<void(const std::string&)>;
void SetDebugLogObserver(DebugLogObserver observer);
