// The window's tooltip: one tracking tooltip, shown for the control the mouse rests over.
#include "uikit/UIManager.h"

#include <commctrl.h>

#include "PaintManagerImpl.h"

namespace DuiLib {

HWND CPaintManagerUI::GetTooltipWindow() const
{
    return m->tooltip;
}

void CPaintManagerUI::ShowToolTip(CControlUI* pControl, POINT pt)
{
    // A null control, a control with no tooltip text, or a manager not yet bound to a window hides
    // any tip that is showing.
    if (!pControl || pControl->GetToolTip().IsEmpty() || !m->hWnd) {
        HideToolTip();
        return;
    }
    // The tooltip window is made on first use and kept. If creation fails nothing is shown, and
    // the next call tries again.
    if (!m->tooltip) {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        m->tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m->hWnd, nullptr,
                                       GetInstance(), nullptr);
        if (!m->tooltip)
            return;
        ::SendMessageW(m->tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    // lpszText below points into this stored copy, so the copy must stay alive for as long as the
    // messages that pass it.
    m->tooltipText = pControl->GetToolTip();
    m->tooltipOwner = pControl;
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = m->hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m->hWnd);
    ti.hinst = GetInstance();
    ti.lpszText = &m->tooltipText[0];
    ti.rect = pControl->GetPos();
    // One tool, keyed by the window handle, serves every control. It is added once; after that
    // only its rectangle and text are replaced.
    if (!m->tooltipAdded) {
        m->tooltipAdded = ::SendMessageW(m->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != FALSE;
    } else {
        ::SendMessageW(m->tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
        ::SendMessageW(m->tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // The tip sits 20 pixels below the client point, converted to screen coordinates as tracking
    // mode needs.
    POINT screen = {pt.x, pt.y + 20};
    ::ClientToScreen(m->hWnd, &screen);
    ::SendMessageW(m->tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
    ::SendMessageW(m->tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void CPaintManagerUI::HideToolTip()
{
    m->tooltipOwner = nullptr;
    // tooltipOwner is cleared even when nothing was ever shown. Turning the tip off needs only the
    // tool's hwnd and uId.
    if (!m->tooltip || !m->tooltipAdded)
        return;
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = m->hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m->hWnd);
    ::SendMessageW(m->tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace DuiLib
