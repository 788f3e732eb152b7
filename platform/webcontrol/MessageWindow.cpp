/*
 * Gives each owning object a hidden message-only window whose procedure finds that object through
 * the window's user data and hands it every WM_TIMER and every message at or above WM_APP,
 * returning 0; all other messages get default handling.
 */
#include "MessageWindow.h"

#include "WebControlLog.h"

#include <mutex>

namespace webcontrol {
namespace {

const wchar_t kClassName[] = L"VemoWebControlMessages";

void RegisterClassOnce(WNDPROC proc)
{
    // The class is registered once per process, so a second MessageWindow does not try to register
    // it again.
    static std::once_flag once;
    std::call_once(once, [proc] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClassExW(&wc);
    });
}

}  // namespace

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler))
{
    RegisterClassOnce(WindowProc);
    // HWND_MESSAGE makes the window message-only, and `this` goes in as the creation parameter
    // that WindowProc stores at WM_NCCREATE.
    window_ =
        CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_)
        LogWebControl(L"cannot create the control's message window, error " + std::to_wstring(GetLastError()));
}

MessageWindow::~MessageWindow()
{
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // A message that comes before WM_NCCREATE has stored the object finds no `self` and gets
    // default handling.
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (message == WM_TIMER || message >= WM_APP)) {
        self->handler_(message, wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace webcontrol
