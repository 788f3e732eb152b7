// A game-centre window of the test's own whose answer to the launcher's copy-data message waits until
// the test lets it go: the launcher's exit stays inside its hand-back for as long as a test needs (up
// to the launcher's own time limit for that message).
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class HeldGameCentre {
public:
    HeldGameCentre()
        : arrived_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), answer_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        thread_ = std::thread([this] { Serve(); });
        WaitForSingleObject(ready_, 30000);
    }
    ~HeldGameCentre()
    {
        SetEvent(answer_);
        if (window_)
            PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
        for (HANDLE handle : {arrived_, answer_, ready_})
            CloseHandle(handle);
    }
    HeldGameCentre(const HeldGameCentre&) = delete;
    HeldGameCentre& operator=(const HeldGameCentre&) = delete;

    bool Started() const { return window_ != nullptr; }
    std::wstring WindowText() const { return std::to_wstring(reinterpret_cast<uintptr_t>(window_.load())); }
    // True once a copy-data message has arrived (its answer held) within `milliseconds`.
    bool WaitArrived(DWORD milliseconds) const { return WaitForSingleObject(arrived_, milliseconds) == WAIT_OBJECT_0; }
    void Answer() { SetEvent(answer_); }
    int CopyDataCount() const { return copyData_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<HeldGameCentre*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_COPYDATA && self) {
            ++self->copyData_;
            SetEvent(self->arrived_);
            WaitForSingleObject(self->answer_, 60000);
            return TRUE;
        }
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Serve()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VemoHeldGameCentre";
        RegisterClassW(&windowClass);
        const HWND window = CreateWindowW(L"VemoHeldGameCentre", L"held game centre", WS_OVERLAPPED, 0, 0, 100, 100,
                                          nullptr, nullptr, windowClass.hInstance, nullptr);
        if (window)
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        window_ = window;
        SetEvent(ready_);
        if (!window)
            return;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
    }

    HANDLE arrived_, answer_, ready_;
    std::atomic<HWND> window_{nullptr};
    std::atomic<int> copyData_{0};
    std::thread thread_;
};
