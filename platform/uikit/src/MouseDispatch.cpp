// The mouse messages turned into control events: hover, press, release, the pause that shows a
// tooltip, and the cursor over buttons.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

TEventUI CPaintManagerUI::MouseEvent(WPARAM wParam, LPARAM lParam)
{
    // Coordinates are sign-extended, so a captured mouse left of or above the client area gives
    // negative values.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m->lastMouse = pt;
    // Layout runs first so that FindControl sees current positions.
    UpdateLayout();
    TEventUI e;
    e.ptMouse = pt;
    e.wParam = wParam;
    e.lParam = lParam;
    e.wKeyState = static_cast<WORD>(wParam);
    e.dwTimestamp = ::GetTickCount();
    return e;
}

// The pressed control gets a button-up outside every control: the press ends without a click.
void CPaintManagerUI::AbandonPress()
{
    if (!m->click)
        return;
    CControlUI* c = m->click;
    m->click = nullptr;
    TEventUI e;
    e.Type = UIEVENT_BUTTONUP;
    e.pSender = c;
    // A point far outside every control, so the release is not taken as a click.
    e.ptMouse = {-32000, -32000};
    c->Event(e);
}

bool CPaintManagerUI::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    TEventUI e = MouseEvent(wParam, lParam);
    // Leave and hover notices must be requested again after each one arrives; the flag avoids
    // requesting them on every move.
    if (!m->mouseTracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE | TME_HOVER, m->hWnd, HOVER_DEFAULT};
        m->mouseTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    CControlUI* now = FindControl(e.ptMouse);
    // Controls that belong to another manager are treated as empty space.
    if (now && now->GetManager() != this)
        now = nullptr;
    if (now != m->hover) {
        if (m->tooltipOwner && m->tooltipOwner != now)
            HideToolTip();
        if (m->hover) {
            CControlUI* old = m->hover;
            // Hover is cleared before the leave event and set before the enter event, so handlers
            // see the new state; the leave event always comes first.
            m->hover = nullptr;
            e.Type = UIEVENT_MOUSELEAVE;
            e.pSender = old;
            old->Event(e);
        }
        m->hover = now;
        if (now) {
            e.Type = UIEVENT_MOUSEENTER;
            e.pSender = now;
            now->Event(e);
        }
    }
    // While a press lasts, the pressed control gets every move, even outside its bounds.
    CControlUI* target = m->click ? m->click : m->hover;
    if (target) {
        e.Type = UIEVENT_MOUSEMOVE;
        e.pSender = target;
        target->Event(e);
    }
    return true;
}

bool CPaintManagerUI::OnLeftButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    TEventUI e = MouseEvent(wParam, lParam);
    HideToolTip();
    CControlUI* c = FindControl(e.ptMouse);
    if (!c || c->GetManager() != this)
        return true;
    m->click = c;
    if (c->IsEnabled())
        SetFocus(c);
    if (m->click != c)
        return true;  // the focus change removed it
    SetCapture();
    // One handler serves both the button-down and the double-click message.
    e.Type = uMsg == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN : UIEVENT_DBLCLICK;
    e.pSender = c;
    c->Event(e);
    return true;
}

bool CPaintManagerUI::OnLeftButtonUp(UINT, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    TEventUI e = MouseEvent(wParam, lParam);
    CControlUI* c = m->click;
    // Cleared before capture is released, so the WM_CAPTURECHANGED this causes finds no press to
    // abandon and the event below is the only button-up.
    m->click = nullptr;
    ReleaseCapture();
    if (!c)
        return true;
    e.Type = UIEVENT_BUTTONUP;
    e.pSender = c;
    c->Event(e);  // may end in "click" and the window's destruction: nothing of this object after it
    return true;
}

bool CPaintManagerUI::OnRightButtonDown(UINT, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    TEventUI e = MouseEvent(wParam, lParam);
    CControlUI* c = FindControl(e.ptMouse);
    if (!c || c->GetManager() != this)
        return true;
    e.Type = UIEVENT_RBUTTONDOWN;
    e.pSender = c;
    c->Event(e);
    return true;
}

bool CPaintManagerUI::OnMouseLeave(UINT, WPARAM, LPARAM, LRESULT&)
{
    m->mouseTracking = false;
    HideToolTip();
    if (m->hover) {
        CControlUI* old = m->hover;
        m->hover = nullptr;
        TEventUI e;
        e.Type = UIEVENT_MOUSELEAVE;
        e.pSender = old;
        e.ptMouse = m->lastMouse;
        e.dwTimestamp = ::GetTickCount();
        old->Event(e);
    }
    return true;
}

bool CPaintManagerUI::OnMouseHover(UINT, WPARAM, LPARAM lParam, LRESULT&)
{
    // A hover notice comes once per request, so clearing the flag makes the next mouse move ask
    // again and lets a later pause show another tooltip.
    m->mouseTracking = false;
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    UpdateLayout();
    CControlUI* c = FindControl(pt);
    if (c && c->GetManager() == this) {
        TEventUI e;
        e.Type = UIEVENT_MOUSEHOVER;
        e.pSender = c;
        e.ptMouse = pt;
        e.dwTimestamp = ::GetTickCount();
        // The tooltip is shown before the control hears of the hover.
        ShowToolTip(c, pt);
        c->Event(e);
    }
    return true;
}

bool CPaintManagerUI::OnCaptureChanged(UINT, WPARAM, LPARAM lParam, LRESULT&)
{
    // Another window took the mouse: the press is abandoned, no click.
    if (reinterpret_cast<HWND>(lParam) != m->hWnd)
        AbandonPress();
    // Returning false leaves the message to default handling.
    return false;
}

bool CPaintManagerUI::OnSetCursor(UINT, WPARAM, LPARAM lParam, LRESULT& lRes)
{
    // Only the client area is handled; the frame and caption keep their system cursors.
    if (LOWORD(lParam) != HTCLIENT)
        return false;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m->hWnd, &pt);
    CControlUI* c = FindControl(pt);
    if (!c)
        return false;
    TEventUI e;
    e.Type = UIEVENT_SETCURSOR;
    e.pSender = c;
    e.ptMouse = pt;
    e.dwTimestamp = ::GetTickCount();
    // Only buttons set a cursor of their own; the others keep the arrow.
    if (!c->IsClickableInCaption())
        return false;
    c->Event(e);
    lRes = TRUE;
    return true;
}

}  // namespace DuiLib
