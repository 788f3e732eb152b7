// The window's messages: the kit's own first, then the message filters, then one handler per
// message (each beside the code it serves).
#include "uikit/UIManager.h"

#include <vector>

#include "KitMessages.h"
#include "PaintManagerImpl.h"

namespace DuiLib {

using namespace detail;

// Finds the member that handles uMsg by a linear search of a table built once, on the first call.
// A double click goes to the same handler as a press, and key down, key up and character messages
// all go to OnKey. Returns null when no entry matches.
CPaintManagerUI::MessageHandlerFn CPaintManagerUI::HandlerOf(UINT uMsg)
{
    struct Route {
        UINT message;
        MessageHandlerFn handler;
    };
    // The kit's messages are registered at run time, so the table is made at the first message.
    static const Route kRoutes[] = {
        {MsgWindowInit(), &CPaintManagerUI::OnWindowInit},
        {MsgAsyncNotify(), &CPaintManagerUI::OnAsyncNotify},
        {MsgLayeredPaint(), &CPaintManagerUI::OnLayeredPaint},
        {MsgCleanup(), &CPaintManagerUI::OnCleanup},
        {WM_CLOSE, &CPaintManagerUI::OnClose},
        {WM_ERASEBKGND, &CPaintManagerUI::OnEraseBackground},
        {WM_WINDOWPOSCHANGED, &CPaintManagerUI::OnWindowPosChanged},
        {WM_SHOWWINDOW, &CPaintManagerUI::OnShowWindow},
        {WM_DESTROY, &CPaintManagerUI::OnDestroy},
        {WM_PAINT, &CPaintManagerUI::OnPaint},
        {WM_PRINTCLIENT, &CPaintManagerUI::OnPrintClient},
        {WM_SIZE, &CPaintManagerUI::OnSize},
        {WM_TIMER, &CPaintManagerUI::OnTimer},
        {WM_MOUSEMOVE, &CPaintManagerUI::OnMouseMove},
        {WM_LBUTTONDOWN, &CPaintManagerUI::OnLeftButtonDown},
        {WM_LBUTTONDBLCLK, &CPaintManagerUI::OnLeftButtonDown},
        {WM_LBUTTONUP, &CPaintManagerUI::OnLeftButtonUp},
        {WM_RBUTTONDOWN, &CPaintManagerUI::OnRightButtonDown},
        {WM_MOUSELEAVE, &CPaintManagerUI::OnMouseLeave},
        {WM_MOUSEHOVER, &CPaintManagerUI::OnMouseHover},
        {WM_CAPTURECHANGED, &CPaintManagerUI::OnCaptureChanged},
        {WM_SETCURSOR, &CPaintManagerUI::OnSetCursor},
        {WM_KEYDOWN, &CPaintManagerUI::OnKey},
        {WM_KEYUP, &CPaintManagerUI::OnKey},
        {WM_CHAR, &CPaintManagerUI::OnKey},
    };
    for (const Route& route : kRoutes) {
        if (route.message == uMsg)
            return route.handler;
    }
    return nullptr;
}

// Returns true only when a filter or the routed handler handled the message. Until the window
// handle is set, nothing is filtered or handled.
bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    // Starts lRes at zero, so a handler that does not set it leaves a result of 0.
    lRes = 0;
    if (!m->hWnd)
        return false;
    // The handler is looked up before the filters run. A filter can consume a system message; the
    // kit's own messages skip the filters and go straight to their handler.
    const MessageHandlerFn handler = HandlerOf(uMsg);
    // No filter sees the kit's own messages.
    if (!IsKitMessage(uMsg) && FilterMessage(uMsg, wParam, lParam, lRes))
        return true;
    // The result is false when no route exists or when the handler itself declines.
    return handler && (this->*handler)(uMsg, wParam, lParam, lRes);
}

bool CPaintManagerUI::OnWindowInit(UINT, WPARAM, LPARAM, LRESULT&)
{
    SendWindowInit();
    return true;
}

// Each message delivers at most one queued notification, and an empty queue still counts as
// handled. A notification with no sender is dropped, unless it is the window-init notification.
bool CPaintManagerUI::OnAsyncNotify(UINT, WPARAM, LPARAM, LRESULT&)
{
    if (m->asyncNotify.empty())
        return true;
    TNotifyUI n = m->asyncNotify.front();
    m->asyncNotify.pop_front();
    if (n.pSender || n.sType == DUI_MSGTYPE_WINDOWINIT)
        SendNotify(n, false);
    return true;
}

// The pending flag is cleared and the list is swapped out before any delete. A control queued
// while these are destroyed then lands in the fresh list for a later pass, not in the vector being
// walked.
bool CPaintManagerUI::OnCleanup(UINT, WPARAM, LPARAM, LRESULT&)
{
    m->cleanupPosted = false;
    std::vector<CControlUI*> victims;
    victims.swap(m->delayedCleanup);
    for (CControlUI* p : victims)
        delete p;
    return true;
}

// Drops the press, capture, focus and hover before the window closes. It returns false, so the
// close is reported as not handled here.
bool CPaintManagerUI::OnClose(UINT, WPARAM, LPARAM, LRESULT&)
{
    AbandonPress();
    ReleaseCapture();
    SetFocus(nullptr);
    m->hover = nullptr;
    return false;
}

// Destroys the shadow window only if it still exists, then forgets its handle either way.
bool CPaintManagerUI::OnDestroy(UINT, WPARAM, LPARAM, LRESULT&)
{
    if (m->shadowWnd && ::IsWindow(m->shadowWnd))
        ::DestroyWindow(m->shadowWnd);
    m->shadowWnd = nullptr;
    HideToolTip();
    return false;
}

// Sends the key to the focused control, or returns false when none has focus. WM_KEYUP maps to
// UIEVENT_KEYUP, WM_KEYDOWN to UIEVENT_KEYDOWN, and any other routed message (WM_CHAR) to
// UIEVENT_CHAR. chKey is wParam cut down to a TCHAR.
bool CPaintManagerUI::OnKey(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    if (!m->focus)
        return false;
    TEventUI e;
    e.Type = uMsg == WM_KEYDOWN ? UIEVENT_KEYDOWN : (uMsg == WM_KEYUP ? UIEVENT_KEYUP : UIEVENT_CHAR);
    e.pSender = m->focus;
    e.chKey = static_cast<TCHAR>(wParam);
    e.wParam = wParam;
    e.lParam = lParam;
    e.dwTimestamp = ::GetTickCount();
    m->focus->Event(e);
    return true;
}

}  // namespace DuiLib
