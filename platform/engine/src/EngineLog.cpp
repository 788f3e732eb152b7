#include "EngineLog.h"

#include "engine/EngineExtras.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<bool> logEnabled{true};
LogHookSlot engineLog;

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
        engineLog.Write(kLogFailure, L"engine", text);
}

}  // namespace engine

LogHook SetEngineLogHook(LogHook hook)
{
    return engine::engineLog.Replace(hook);
}
