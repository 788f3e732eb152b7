// Laying the control tree out and painting it: double-buffered into a 32-bit back buffer, shown
// through WM_PAINT or, for a layered window, through UpdateLayeredWindow.
#include "uikit/UIManager.h"

#include <algorithm>

#include "KitMessages.h"
#include "PaintManagerImpl.h"
#include "Render.h"
#include "PaintTarget.h"
#include "Util.h"
#include "WindowDC.h"

namespace DuiLib {

using namespace detail;

void CPaintManagerUI::NeedUpdate()
{
    // The flag stays set until a layout pass. Invalidating is skipped during layout because
    // UpdateLayout invalidates the whole client area when it finishes.
    m->updateNeeded = true;
    if (m->hWnd && !m->layingOut)
        ::InvalidateRect(m->hWnd, nullptr, FALSE);
    RequestLayeredPaint();
}

void CPaintManagerUI::RequestLayeredPaint()
{
    // At most one layered-paint message is pending: layeredPosted stays set until OnLayeredPaint
    // runs, and a failed post leaves it false so the next request tries again.
    if (!m->layered || !m->hWnd || m->layeredPosted)
        return;
    m->layeredPosted = ::PostMessageW(m->hWnd, MsgLayeredPaint(), 0, 0) != FALSE;
}

bool CPaintManagerUI::IsUpdateNeeded() const
{
    return m->updateNeeded;
}

void CPaintManagerUI::Invalidate()
{
    if (m->hWnd)
        ::InvalidateRect(m->hWnd, nullptr, FALSE);
    RequestLayeredPaint();
}

void CPaintManagerUI::Invalidate(RECT& rcItem)
{
    if (m->hWnd && !m->layingOut)
        ::InvalidateRect(m->hWnd, &rcItem, FALSE);
    if (!m->layingOut)
        RequestLayeredPaint();
}

void CPaintManagerUI::UpdateLayout()
{
    // Returns with nothing to do when there is no root, no window or no pending change, and at
    // once when called from inside a layout.
    if (!m->root || !m->hWnd || m->layingOut || !m->updateNeeded)
        return;
    // Runs up to four passes because laying out can request another update; a change still pending
    // after the fourth waits for the next call.
    for (int pass = 0; pass < 4 && m->updateNeeded; ++pass) {
        RECT rc = {};
        ::GetClientRect(m->hWnd, &rc);
        // A minimized or empty window returns with updateNeeded still true, so layout happens once
        // the window has a size again.
        if (::IsIconic(m->hWnd) || rc.right <= rc.left || rc.bottom <= rc.top)
            return;
        m->updateNeeded = false;
        // layingOut suppresses the invalidations that controls request while they are being
        // placed.
        m->layingOut = true;
        m->root->SetPos(rc, false);
        m->layingOut = false;
    }
    // The whole client area shows the new layout at the next paint (a no-op inside BeginPaint's
    // region when called from WM_PAINT, which paints everything that is invalid anyway).
    ::InvalidateRect(m->hWnd, nullptr, FALSE);
}

void CPaintManagerUI::Paint(HDC hDC, const RECT& rcPaint, const RECT& rcClient)
{
    int w = rcClient.right - rcClient.left, h = rcClient.bottom - rcClient.top;
    if (w <= 0 || h <= 0)
        return;
    // The back buffer is remade only when the client size changes.
    if (!m->memDC || m->memSize.cx != w || m->memSize.cy != h) {
        m->FreeBuffer();
        void* bits = nullptr;
        m->memDC.reset(::CreateCompatibleDC(nullptr));
        m->memBmp.reset(CreateArgbSection(m->memDC.get(), w, h, &bits));
        if (!m->memDC || !m->memBmp) {
            UILog(L"cannot make the paint buffer of %dx%d", w, h);
            m->FreeBuffer();
            return;
        }
        // The bitmap stays selected into the memory DC for as long as the buffer lives.
        m->memSelection = std::make_unique<SelectedGdiObject>(m->memDC.get(), m->memBmp.get());
        m->memSize = {w, h};
    }
    // The clip is limited to rcPaint and undone by RestoreDC below, so the next paint starts
    // unclipped.
    int saved = ::SaveDC(m->memDC.get());
    ::IntersectClipRect(m->memDC.get(), rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
    if (m->layered) {
        // See-through where the layout paints nothing.
        ::GdiFlush();
        DIBSECTION ds = {};
        ::GetObjectW(m->memBmp.get(), sizeof(ds), &ds);
        auto* px = static_cast<DWORD*>(ds.dsBm.bmBits);
        // Only pixels inside both rcPaint and the buffer are cleared, to zero alpha.
        for (LONG y = std::max(0L, rcPaint.top); y < std::min(static_cast<LONG>(h), rcPaint.bottom); ++y) {
            for (LONG x = std::max(0L, rcPaint.left); x < std::min(static_cast<LONG>(w), rcPaint.right); ++x)
                px[y * w + x] = 0;
        }
    } else {
        HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        ::FillRect(m->memDC.get(), &rcPaint, black);
    }
    // Thread-local state that tells the controls painting now whether the target is layered and
    // gives them the raw buffer pixels; it is reset after DoPaint.
    t_layeredPaint = m->layered;
    {
        DIBSECTION ds = {};
        ::GetObjectW(m->memBmp.get(), sizeof(ds), &ds);
        t_bufferBits = static_cast<DWORD*>(ds.dsBm.bmBits);
        t_bufferWidth = w;
        t_bufferHeight = h;
    }
    if (m->root)
        m->root->DoPaint(m->memDC.get(), rcPaint);
    t_layeredPaint = false;
    t_bufferBits = nullptr;
    ::GdiFlush();
    ::RestoreDC(m->memDC.get(), saved);
    // With no target DC, as for a layered window, the result stays in the back buffer.
    if (hDC) {
        ::BitBlt(hDC, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top,
                 m->memDC.get(), rcPaint.left, rcPaint.top, SRCCOPY);
    }
}

void CPaintManagerUI::RenderTo(HDC hDC)
{
    if (!m->hWnd)
        return;
    UpdateLayout();
    RECT rc = {};
    ::GetClientRect(m->hWnd, &rc);
    // Repaints the whole client area after any pending layout.
    Paint(hDC, rc, rc);
}

void CPaintManagerUI::PaintLayered()
{
    if (!m->hWnd || !m->layered)
        return;
    UpdateLayout();
    RECT rc = {};
    ::GetClientRect(m->hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0)
        return;
    const WindowDC screen(nullptr);
    // Paint into the back buffer only (no target DC): a layered window shows it through
    // UpdateLayeredWindow.
    Paint(nullptr, rc, rc);
    if (m->memDC) {
        RECT wr = {};
        ::GetWindowRect(m->hWnd, &wr);
        // The buffer is placed at the window's screen position, with opacity as a constant alpha
        // on top of the per-pixel alpha.
        POINT dst = {wr.left, wr.top}, src = {0, 0};
        SIZE size = {rc.right, rc.bottom};
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, static_cast<BYTE>(m->opacity), AC_SRC_ALPHA};
        ::UpdateLayeredWindow(m->hWnd, screen.get(), &dst, &size, m->memDC.get(), &src, 0, &bf, ULW_ALPHA);
    }
}

bool CPaintManagerUI::OnLayeredPaint(UINT, WPARAM wParam, LPARAM, LRESULT&)
{
    if (wParam == 1) {  // the shadow follows a window that has just been shown
        UpdateShadow(false);
        return true;
    }
    // Cleared before painting, so an update requested during this paint posts a new message.
    m->layeredPosted = false;
    PaintLayered();
    // The window's first paint triggers "windowinit".
    if (!m->windowInitSent)
        SendWindowInit();
    return true;
}

bool CPaintManagerUI::OnEraseBackground(UINT, WPARAM, LPARAM, LRESULT& lRes)
{
    // Reports the background as erased; Paint fills every pixel itself, so erasing would only
    // cause flicker.
    lRes = 1;
    return true;
}

bool CPaintManagerUI::OnPaint(UINT, WPARAM, LPARAM, LRESULT&)
{
    // A layered window is shown through UpdateLayeredWindow, not WM_PAINT, so its region is
    // validated to stop further WM_PAINT messages.
    if (m->layered) {
        ::ValidateRect(m->hWnd, nullptr);
        PaintLayered();
        if (!m->windowInitSent)
            SendWindowInit();
        return true;
    }
    UpdateLayout();  // before BeginPaint: the area it invalidates is painted now, not again
    {
        const PaintDC paint(m->hWnd);
        RECT rc = {};
        ::GetClientRect(m->hWnd, &rc);
        RECT rcPaint = paint.Area();
        ::IntersectRect(&rcPaint, &rcPaint, &rc);
        Paint(paint.get(), rcPaint, rc);
    }
    if (!m->windowInitSent)
        SendWindowInit();
    return true;
}

bool CPaintManagerUI::OnPrintClient(UINT, WPARAM wParam, LPARAM, LRESULT&)
{
    RenderTo(reinterpret_cast<HDC>(wParam));
    return true;
}

bool CPaintManagerUI::OnSize(UINT, WPARAM, LPARAM, LRESULT&)
{
    if (m->root) {
        // Both the root and the manager are marked, and layout runs now so the next paint uses the
        // new size.
        m->root->NeedUpdate();
        m->updateNeeded = true;
        UpdateLayout();
    }
    RequestLayeredPaint();
    return true;
}

}  // namespace DuiLib
