/*
 * A base window that defers its own close with a timer, passes application messages to subclass
 * hooks, and deletes itself from OnFinalMessage only when handlers.WindowGone says so.
 * HandleMessage runs every message through RunCountedHandler with that same counter. Each branch
 * that receives a message carrying a string takes that string, so it is freed whatever happens to
 * it.
 */
#include "BaseWindow.h"

#include "AddressMessages.h"
#include "ClientMessages.h"

void BaseWindow::HideAndClose()
{
    // The timer fires through this window's own queue, and OnTimer then closes the window.
    ShowWindow(false);
    ::SetTimer(m_hWnd, kCloseTimer, 200, nullptr);
}

LRESULT BaseWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The kit's handler runs as the callback, inside the nesting count that OnFinalMessage later
    // consults.
    return RunCountedHandler(handlers, this, uMsg, wParam,
                             [&] { return WindowImplBase::HandleMessage(uMsg, wParam, lParam); });
}

void BaseWindow::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    // The kit's final handling runs first, because `delete this` must be the object's last use.
    if (handlers.WindowGone())
        delete this;
}

LRESULT BaseWindow::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    switch (uMsg) {
    case WM_CLIENT_OPEN_SERVICE_URL: return OnServicePageMessage(wParam, lParam, bHandled);
    case WM_CEF_POPUP_URL:
        // The string is freed whether or not it held an address.
        if (const auto address = TakeMessageText(wParam))
            OpenUtf8Address(*address);
        bHandled = TRUE;
        return 0;
    case WM_TIMER: return OnTimer(uMsg, wParam, lParam, bHandled);
    case WM_CLIENT_READY:
        // The flag is set before the hook runs, so the subclass already sees IsReady as true.
        ready = true;
        OnAppMessage(uMsg, wParam, lParam, bHandled);
        bHandled = TRUE;
        return 0;
    default: return OnAppMessage(uMsg, wParam, lParam, bHandled);
    }
}

LRESULT BaseWindow::OnServicePageMessage(WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    bHandled = TRUE;
    const auto address = TakeMessageText(wParam);
    // A message without a string is still marked as handled.
    if (!address)
        return 0;
    // A service page opens directly. Any other address reaches the hook only once the window is
    // ready, as a fresh copy, and `address` itself is freed on return either way.
    if (IsServicePage(*address))
        OpenAnsiAddress(*address);
    else if (ready)
        OnAppMessage(WM_CLIENT_OPEN_SERVICE_URL, reinterpret_cast<WPARAM>(new std::string(*address)), lParam, bHandled);
    return 0;
}

LRESULT BaseWindow::OnAppMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL&)
{
    if (uMsg == WM_CLIENT_OPEN_SERVICE_URL)
        TakeMessageText(wParam);
    return 0;
}

LRESULT BaseWindow::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Other timers leave bHandled as the caller set it.
    if (wParam != kCloseTimer)
        return 0;
    ::KillTimer(m_hWnd, kCloseTimer);
    Close(IDOK);
    bHandled = TRUE;
    return 0;
}
