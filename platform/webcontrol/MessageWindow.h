// A hidden message-only window on the control's thread: fetch workers wake the control through it,
// and page-call pauses run on its timer, so every event reaches the program on its own UI thread.
#pragma once

#include <windows.h>

#include <functional>

namespace webcontrol {

class MessageWindow {
public:
    using Handler = std::function<void(UINT message, WPARAM wParam)>;

    explicit MessageWindow(Handler handler);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace webcontrol
