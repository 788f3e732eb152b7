/*
 * Keeps an atomic switch, on until SetLogEnabled turns it off, that LogError checks before writing
 * "[engine] " and the text to the debugger output.
 */
#include "EngineLog.h"

#include <windows.h>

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
        OutputDebugStringW((L"[engine] " + text + L"\n").c_str());
}

}  // namespace engine
