#include "DetachedThread.h"

#include <windows.h>

#include <exception>
#include <thread>

namespace {

LogHookSlot threadLog;

// what() is narrow text in the system code page.
std::wstring WideWhat(const char* what)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, what, -1, nullptr, 0);
    if (size <= 1)
        return L"";
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, what, -1, &text[0], size);
    text.resize(static_cast<size_t>(size - 1));
    return text;
}

void RunAtTheEdge(const std::wstring& name, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        threadLog.Write(kLogFailure, name.c_str(), L"the thread ended with an exception: " + WideWhat(error.what()));
    } catch (...) {
        threadLog.Write(kLogFailure, name.c_str(), L"the thread ended with an exception of an unknown kind");
    }
}

}  // namespace

bool StartDetachedThread(const std::wstring& name, std::function<void()> work)
{
    try {
        std::thread([name, work = std::move(work)] { RunAtTheEdge(name, work); }).detach();
        return true;
    } catch (const std::exception& error) {
        threadLog.Write(kLogFailure, name.c_str(), L"the thread could not start: " + WideWhat(error.what()));
        return false;
    }
}

LogHook SetDetachedThreadLogHook(LogHook hook)
{
    return threadLog.Replace(hook);
}
