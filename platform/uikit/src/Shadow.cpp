/*
 * Registers the window class of the drop-shadow windows, once per process, with a window
 * procedure. That procedure passes mouse hits to what lies beneath and refuses activation on
 * click.
 */
#include "uikit/UIShadow.h"

#include <atomic>

namespace DuiLib {

namespace {
std::atomic<bool> g_registered{false};

LRESULT CALLBACK ShadowProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_NCHITTEST)
        return HTTRANSPARENT;  // clicks go to what lies below
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return ::DefWindowProcW(h, msg, w, l);
}
}  // namespace

LPCTSTR CShadowUI::GetShadowClassName()
{
    return L"UIKitShadow";
}

bool CShadowUI::Initialize(HINSTANCE hInstance)
{
    // exchange lets only the first caller register. Every later call returns false at once.
    if (g_registered.exchange(true))
        return false;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ShadowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = GetShadowClassName();
    ::RegisterClassExW(&wc);
    return true;
}

}  // namespace DuiLib
