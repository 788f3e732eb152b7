/*
 * Creates a browser's native window and hands its messages to the owning Browser.
 * CreateBrowserWindow registers the window class once and passes the Browser pointer as the
 * creation parameter. WindowProc stores that pointer in the window's user data on WM_NCCREATE, and
 * every later message reads it back from there. Key messages reach the browser first, which may
 * consume them. Right-button release, context menu, close and destroy are handed to the browser;
 * everything else goes to the default procedure.
 */
#include "BrowserWindow.h"

#include <windowsx.h>

#include "Browser.h"

namespace engine {

namespace {

const wchar_t kWindowClass[] = L"VemoEngineBrowser";

// Null until WM_NCCREATE has stored the pointer, and null again once WM_DESTROY has cleared it.
Browser* BrowserOf(HWND window)
{
    return reinterpret_cast<Browser*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP ||
           message == WM_CHAR || message == WM_SYSCHAR;
}

// WM_CONTEXTMENU already carries screen coordinates, but WM_RBUTTONUP carries client coordinates,
// so only that message is converted.
POINT ScreenPoint(HWND window, UINT message, LPARAM lParam)
{
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_RBUTTONUP)
        ClientToScreen(window, &point);
    return point;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lpCreateParams is the Browser given to CreateWindowExW, and it is stored here before
    // BrowserOf reads it below.
    if (message == WM_NCCREATE) {
        auto create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Browser* browser = BrowserOf(window);
    // Messages that arrive before WM_NCCREATE or after WM_DESTROY have no browser and get default
    // handling.
    if (!browser)
        return DefWindowProcW(window, message, wParam, lParam);
    if (IsKeyMessage(message)) {
        // Rebuilds the MSG that the message loop dispatched, so the browser sees the key as it was
        // queued; the cursor point is left empty.
        MSG native = {window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        // A key the browser does not consume falls through the switch to DefWindowProcW.
        if (browser->OnKeyMessage(native))
            return 0;
    }
    switch (message) {
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: browser->OnContextMenu(ScreenPoint(window, message, lParam)); return 0;
    // Closing is left to the browser; returning 0 keeps DefWindowProcW from destroying the window
    // at once.
    case WM_CLOSE: browser->Close(false); return 0;
    case WM_DESTROY:
        // Cleared first, so any message that arrives during or after OnWindowDestroyed gets
        // default handling instead of reaching the browser.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        browser->OnWindowDestroyed();
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterWindowClass()
{
    // A function-local static initialises once per process, so the class is registered at most
    // once, and a failed registration is remembered and not retried.
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        // Without CS_DBLCLKS the window would not receive double-click messages.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom != 0;
}

}  // namespace

HWND CreateBrowserWindow(const CefWindowInfo& info, Browser* browser)
{
    if (!RegisterWindowClass())
        return nullptr;
    // The Browser becomes lpCreateParams, which WindowProc reads back on WM_NCCREATE; a null
    // return means no window was made.
    return CreateWindowExW(info.ex_style, kWindowClass, CefString(&info.window_name).c_str(), info.style, info.bounds.x,
                           info.bounds.y, info.bounds.width, info.bounds.height, info.parent_window, nullptr,
                           GetModuleHandleW(nullptr), browser);
}

}  // namespace engine
