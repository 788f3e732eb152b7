/*
 * Writes a line through the slot's hook or, without one, as "[source] text" to the debugger output
 * and, in UTF-8, to stderr.
 */
#include "LogHook.h"

#include <windows.h>

#include <cstdio>

void WriteLogLineToDebugger(int, const wchar_t* source, const wchar_t* text)
{
    const std::wstring line = std::wstring(L"[") + source + L"] " + text;
    OutputDebugStringW((line + L"\n").c_str());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &utf8[0], size, nullptr, nullptr);
    std::fprintf(stderr, "%s\n", utf8.c_str());
    std::fflush(stderr);
}

void LogHookSlot::Write(int level, const wchar_t* source, const std::wstring& text) const
{
    // Loaded once, so the null test and the call see the same hook while another thread replaces
    // it.
    const LogHook hook = hook_.load();
    (hook ? hook : WriteLogLineToDebugger)(level, source, text.c_str());
}
