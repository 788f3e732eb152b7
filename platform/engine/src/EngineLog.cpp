/*
 * Keeps one process-wide flag, atomic so any thread can set or read it; LogError checks it before
 * writing a failure line tagged "engine" to the debugger.
 */
#include "EngineLog.h"

#include "LogHook.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<bool> logEnabled{true};

}  // namespace

void SetLogEnabled(bool enabled)
{
    logEnabled = enabled;
}

bool LogEnabled()
{
    return logEnabled;
}

void LogError(const std::wstring& text)
{
    if (logEnabled)
        WriteLogLineToDebugger(kLogFailure, L"engine", text.c_str());
}

}  // namespace engine
