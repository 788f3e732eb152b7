/*
 * Gives each engine thread a message-only window whose messages carry tasks. Post allocates a
 * std::function and posts its pointer, WindowProc runs and frees it, and Run waits for a posted
 * task to finish. Start returns only once the thread has either created its window or failed to.
 * Stop posts a quit message, waits for the thread while answering sent messages, and joins it.
 * Tasks still queued when the loop ends are freed without being run.
 */
#include "TaskThread.h"

#include "EngineLog.h"

namespace engine {

namespace {

const UINT kRunTask = WM_APP + 1;
const UINT kQuit = WM_APP + 2;
const wchar_t kWindowClass[] = L"VemoEngineTasks";

typedef std::function<void()> Task;

// Only kRunTask messages hold task pointers, so only those are removed and freed.
void DropQueuedTasks()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, kRunTask, kRunTask, PM_REMOVE))
        delete reinterpret_cast<Task*>(message.lParam);
}

}  // namespace

// Sent messages are answered while waiting, so a thread that sends a message to this one is not
// stuck waiting on it; the wait ends when any of the handles is signalled.
void WaitAnsweringSentMessages(std::initializer_list<HANDLE> handles)
{
    DWORD count = static_cast<DWORD>(handles.size());
    while (MsgWaitForMultipleObjectsEx(count, handles.begin(), INFINITE, QS_SENDMESSAGE, 0) == WAIT_OBJECT_0 + count) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

bool TaskThread::Start()
{
    const OwnedHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    finished_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ready || !finished_) {
        LogError(L"Cannot create the events of an engine thread");
        return false;
    }
    thread_ = std::thread(&TaskThread::Loop, this, ready.get());
    // The loop sets ready whether or not its window was made, so this wait ends. Without a window
    // the thread has already left its loop, and Stop only joins it.
    WaitForSingleObject(ready.get(), INFINITE);
    bool running;
    {
        std::lock_guard<std::mutex> hold(lock_);
        running = window_ != nullptr;
    }
    if (!running)
        Stop();
    return running;
}

void TaskThread::Loop(HANDLE ready)
{
    threadId_ = GetCurrentThreadId();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    // On a later thread the class already exists, so registration fails while CreateWindowW still
    // finds the class.
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowW(kWindowClass, name_, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        LogError(std::wstring(L"Cannot create the task window of the engine thread ") + name_);
    {
        std::lock_guard<std::mutex> hold(lock_);
        window_ = window;
    }
    SetEvent(ready);
    MSG message;
    // The loop ends when kQuit's PostQuitMessage makes GetMessageW return 0, or when GetMessageW
    // fails.
    while (window && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DropQueuedTasks();
    SetEvent(finished_.get());
}

LRESULT CALLBACK TaskThread::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunTask) {
        Task* task = reinterpret_cast<Task*>(lParam);
        (*task)();
        delete task;
        return 0;
    }
    if (message == kQuit) {
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TaskThread::Stop()
{
    HWND window;
    {
        std::lock_guard<std::mutex> hold(lock_);
        window = window_;
        // With window_ cleared under the lock, Post refuses every new task from here on.
        window_ = nullptr;
    }
    if (window)
        PostMessageW(window, kQuit, 0, 0);
    if (thread_.joinable()) {
        WaitAnsweringSentMessages({finished_.get()});
        thread_.join();
    }
    finished_.reset();
}

bool TaskThread::Post(std::function<void()> task)
{
    std::lock_guard<std::mutex> hold(lock_);
    Task* queued = new Task(std::move(task));
    // Holding the lock keeps Stop from clearing window_ between the check and the post; if the
    // post fails, the task is freed here instead of by WindowProc.
    if (window_ && PostMessageW(window_, kRunTask, 0, reinterpret_cast<LPARAM>(queued)))
        return true;
    delete queued;
    return false;
}

bool TaskThread::Run(std::function<void()> task)
{
    // On its own thread the task runs at once, since waiting for itself would never end.
    if (IsCurrent()) {
        task();
        return true;
    }
    const OwnedHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE doneEvent = done.get();
    // The task is captured by reference, which holds because this call does not return before the
    // task has run or the thread has finished.
    bool posted = done && Post([&task, doneEvent] {
                      task();
                      SetEvent(doneEvent);
                  });
    // A task dropped because the thread stopped never sets its event.
    if (posted)
        WaitAnsweringSentMessages({doneEvent, finished_.get()});
    return posted;
}

}  // namespace engine
