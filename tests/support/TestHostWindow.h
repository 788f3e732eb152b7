// A top-level window of the test's thread standing for the window a program hands a browser to: it
// notes the close request it got and offers every message to the test's own handling first.
#pragma once

#include <windows.h>

class TestHostWindow {
public:
    TestHostWindow(const wchar_t* className, const wchar_t* caption, DWORD style)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowW(className, caption, style, 0, 0, 640, 480, nullptr, nullptr, windowClass.hInstance, this);
    }
    // A host with handling of its own destroys its window in its own destructor, while that handling
    // still runs.
    virtual ~TestHostWindow() { Destroy(); }
    TestHostWindow(const TestHostWindow&) = delete;
    TestHostWindow& operator=(const TestHostWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Destroyed() const { return !IsWindow(window_); }
    bool ReceivedClose() const { return receivedClose_; }

protected:
    // True when the message was handled here; the window procedure then answers 0.
    virtual bool OnMessage(HWND, UINT, WPARAM, LPARAM) { return false; }
    void Destroy()
    {
        if (IsWindow(window_))
            DestroyWindow(window_);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<TestHostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_CLOSE)
            self->receivedClose_ = true;
        if (self && self->OnMessage(window, message, wParam, lParam))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    bool receivedClose_ = false;
};
