// One shape for the diagnostics of every layer, so that a program routes all of them into its own
// log writer: the level, the part of the program that writes (a layer, a worker thread's name) and
// the text. A plain function pointer, so it also crosses the engine's DLL boundary.
#pragma once

#include <atomic>
#include <string>

enum LogHookLevel : int {
    kLogFailure = 0,
    kLogWarning = 1,
    kLogStep = 2,
};

using LogHook = void (*)(int level, const wchar_t* source, const wchar_t* text);

// One layer's hook. Set by the program (or a test), used from any thread. Without a hook a line
// goes to the debugger output and the standard error stream as "[source] text".
class LogHookSlot {
public:
    constexpr LogHookSlot() = default;
    LogHookSlot(const LogHookSlot&) = delete;
    LogHookSlot& operator=(const LogHookSlot&) = delete;

    // Null restores the default; returns the hook it replaced.
    LogHook Replace(LogHook hook) { return hook_.exchange(hook); }
    void Write(int level, const wchar_t* source, const std::wstring& text) const;

private:
    std::atomic<LogHook> hook_{nullptr};
};

// The default: the debugger output and the standard error stream (UTF-8).
void WriteLogLineToDebugger(int level, const wchar_t* source, const wchar_t* text);
