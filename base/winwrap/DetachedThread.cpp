#include "DetachedThread.h"

#include "OwnedHandle.h"

#include <windows.h>

#include <process.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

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

// What a thread runs, handed to it by the starter; the thread owns it from its first line.
struct ThreadStart {
    std::wstring name;
    std::function<void()> work;
};

unsigned __stdcall RunThread(void* start)
{
    const std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
    RunAtTheEdge(owned->name, owned->work);
    return 0;
}

}  // namespace

// A thread of the system's own rather than a detached std::thread: with the toolchain's threading
// runtime, a detached std::thread started as an earlier one ended could find its record of
// thread-local keys locked and spin for ever at its first thread-local access (a promise set, an
// exception thrown), seen under load. A system thread gets its record on first use and gives it back
// itself as it ends.
bool StartDetachedThread(const std::wstring& name, std::function<void()> work)
{
    try {
        auto start = std::make_unique<ThreadStart>(ThreadStart{name, std::move(work)});
        // Nobody waits for the thread, so its handle is closed at once.
        const OwnedHandle thread(
            reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunThread, start.get(), 0, nullptr)));
        if (!thread) {
            const char* why = std::strerror(errno);
            threadLog.Write(kLogFailure, name.c_str(), L"the thread could not start: " + WideWhat(why));
            return false;
        }
        start.release();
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
