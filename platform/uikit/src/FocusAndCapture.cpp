// The control with the keyboard focus, and the window's mouse capture.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

CControlUI* CPaintManagerUI::GetFocus() const
{
    return m->focus;
}

void CPaintManagerUI::SetFocus(CControlUI* pControl)
{
    // Setting the current focus again sends nothing; otherwise the old control loses focus before
    // the new one is checked.
    if (pControl == m->focus)
        return;
    if (m->focus) {
        TEventUI e;
        e.Type = UIEVENT_KILLFOCUS;
        e.pSender = pControl;
        e.dwTimestamp = ::GetTickCount();
        CControlUI* old = m->focus;
        // Focus is cleared before the old control hears of it, so its handler sees no focused
        // control.
        m->focus = nullptr;
        old->Event(e);
    }
    // Only a visible, enabled control of this manager takes focus; otherwise, including for
    // nullptr, the window ends with none.
    if (pControl && pControl->GetManager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
        m->focus = pControl;
        TEventUI e;
        e.Type = UIEVENT_SETFOCUS;
        e.pSender = pControl;
        e.dwTimestamp = ::GetTickCount();
        pControl->Event(e);
    }
}

void CPaintManagerUI::SetCapture()
{
    if (m->hWnd)
        ::SetCapture(m->hWnd);
}
void CPaintManagerUI::ReleaseCapture()
{
    if (m->hWnd && ::GetCapture() == m->hWnd)
        ::ReleaseCapture();
}
bool CPaintManagerUI::IsCaptured()
{
    return m->hWnd && ::GetCapture() == m->hWnd;
}

}  // namespace DuiLib
