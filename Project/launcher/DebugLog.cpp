/*
 * Each line goes to the debugger output and then, under a mutex, to one optional observer that
 * SetDebugLogObserver can replace.
 */
#include "DebugLog.h"

#include "TextHelpers.h"

#include <windows.h>

#include <mutex>

namespace {

std::mutex g_observerLock;
DebugLogObserver g_observer;

}  // namespace

void DebugLog(const std::string& line)
{
    OutputDebugStringA(line.c_str());
    // Because the call runs under the lock, a replaced observer is no longer running once
    // SetDebugLogObserver returns.
    std::lock_guard<std::mutex> lock(g_observerLock);
    if (g_observer)
        g_observer(line);
}

void DebugLog(const std::wstring& line)
{
    DebugLog(WideToAnsi(line.c_str()));
}

void DebugLogHook(int, const wchar_t* source, const wchar_t* text)
{
    DebugLog(std::wstring(L"[") + source + L"] " + text);
}

void SetDebugLogObserver(DebugLogObserver observer)
{
    std::lock_guard<std::mutex> lock(g_observerLock);
    g_observer = std::move(observer);
}
