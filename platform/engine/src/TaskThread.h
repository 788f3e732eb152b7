// A thread with its own message loop that runs the tasks posted to it, in order.
#pragma once

#include <windows.h>

#include "OwnedHandle.h"

#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>

namespace engine {

class TaskThread {
public:
    explicit TaskThread(const wchar_t* name) : name_(name) {}
    bool Start();
    // Tasks still queued are dropped. Sent messages reach the calling thread while it waits, so
    // a window of that thread can answer the engine's windows as they close.
    void Stop();
    // Any thread; false once the thread has stopped.
    bool Post(std::function<void()> task);
    // Runs the task and waits for it; runs it at once on the thread itself.
    bool Run(std::function<void()> task);
    bool IsCurrent() const { return GetCurrentThreadId() == threadId_; }

private:
    void Loop(HANDLE ready);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const wchar_t* name_;
    std::mutex lock_;
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    OwnedHandle finished_;
    std::thread thread_;
};

// Waits for any of the handles while letting messages sent to this thread's windows through.
void WaitAnsweringSentMessages(std::initializer_list<HANDLE> handles);

}  // namespace engine
