// A window's drop shadow: the see-through layered window just below it, drawn from the shadow image.
#include "uikit/UIManager.h"

#include <algorithm>
#include <string>

#include "KitMessages.h"
#include "PaintManagerImpl.h"
#include "Render.h"
#include "uikit/UIShadow.h"
#include "Util.h"
#include "WindowDC.h"

namespace DuiLib {

using namespace detail;

void CPaintManagerUI::SetShadow(bool bShow)
{
    m->shadow = bShow;
}
bool CPaintManagerUI::IsShadow() const
{
    return m->shadow;
}
void CPaintManagerUI::SetShadowImage(LPCTSTR pstrImage)
{
    m->shadowImage = pstrImage ? pstrImage : L"";
}
CDuiString CPaintManagerUI::GetShadowImage() const
{
    return m->shadowImage.c_str();
}
void CPaintManagerUI::SetShadowSize(int nSize)
{
    m->shadowSize = nSize;
}
int CPaintManagerUI::GetShadowSize() const
{
    return m->shadowSize;
}
void CPaintManagerUI::SetShadowCorner(RECT rcCorner)
{
    m->shadowCorner = rcCorner;
}
RECT CPaintManagerUI::GetShadowCorner() const
{
    return m->shadowCorner;
}
HWND CPaintManagerUI::GetShadowWindow() const
{
    return m->shadowWnd;
}

namespace {
int ShadowSpread(int size, const RECT& corner)
{
    // A positive shadow size wins. Otherwise the left corner width is the spread, never below 0:
    // size 0 with corner.left 12 gives 12.
    if (size > 0)
        return size;
    return std::max<int>(0, corner.left);
}
}  // namespace

bool CPaintManagerUI::CreateShadow()
{
    // A shadow is made once, for a window that has shadow enabled and an image set.
    if (!m->hWnd || m->shadowWnd || !m->shadow || m->shadowImage.empty())
        return false;
    // Child windows get no shadow.
    if ((::GetWindowLongW(m->hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return false;
    if (ShadowSpread(m->shadowSize, m->shadowCorner) <= 0)
        return false;
    CShadowUI::Initialize(GetInstance());
    // The shadow window takes the main window's owner, so it is tied to the same owner.
    m->shadowWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                     CShadowUI::GetShadowClassName(), L"", WS_POPUP, 0, 0, 0, 0,
                                     ::GetWindow(m->hWnd, GW_OWNER), nullptr, GetInstance(), nullptr);
    if (!m->shadowWnd) {
        UILog(L"the shadow window cannot be made (error %lu)", ::GetLastError());
        return false;
    }
    // The shadow is drawn and placed at once, with a forced render.
    UpdateShadow(true);
    return true;
}

void CPaintManagerUI::UpdateShadow(bool bRender)
{
    if (!m->shadowWnd || !::IsWindow(m->shadowWnd))
        return;
    // The shadow is hidden while the window is hidden, minimized or maximized.
    if (!::IsWindowVisible(m->hWnd) || ::IsIconic(m->hWnd) || ::IsZoomed(m->hWnd)) {
        ::ShowWindow(m->shadowWnd, SW_HIDE);
        return;
    }
    const int spread = ShadowSpread(m->shadowSize, m->shadowCorner);
    RECT wr = {};
    ::GetWindowRect(m->hWnd, &wr);
    // The shadow is the window grown by spread on each side. A 400x300 window with spread 10 gives
    // a 420x320 shadow at (left-10, top-10).
    const int w = wr.right - wr.left + 2 * spread, h = wr.bottom - wr.top + 2 * spread;
    if (w <= 0 || h <= 0)
        return;
    POINT dst = {wr.left - spread, wr.top - spread};
    // The image is redrawn only when forced or when the size changed. A plain move only
    // repositions the shadow.
    if (bRender || m->shadowRendered.cx != w || m->shadowRendered.cy != h) {
        void* bits = nullptr;
        const OwnedMemoryDC mem(::CreateCompatibleDC(nullptr));
        const OwnedBitmap bmp(CreateArgbSection(mem.get(), w, h, &bits));
        if (!bmp)
            return;
        const SelectedGdiObject selected(mem.get(), bmp.get());
        RECT rc = {0, 0, w, h};
        const RECT& c = m->shadowCorner;
        std::wstring desc = L"file='" + m->shadowImage + L"' corner='" + std::to_wstring(c.left) + L"," +
                            std::to_wstring(c.top) + L"," + std::to_wstring(c.right) + L"," +
                            std::to_wstring(c.bottom) + L"'";
        // GdiFlush makes sure the drawing is in bits before the pixels are edited directly.
        DrawImageDescription(mem.get(), rc, rc, desc);
        ::GdiFlush();
        // The window itself covers the middle: only the rim shows.
        auto* px = static_cast<DWORD*>(bits);
        // The middle is cleared to fully transparent pixels.
        for (int y = spread; y < h - spread; ++y) {
            for (int x = spread; x < w - spread; ++x)
                px[y * w + x] = 0;
        }
        const WindowDC screen(nullptr);
        POINT src = {0, 0};
        SIZE size = {w, h};
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(m->shadowWnd, screen.get(), &dst, &size, mem.get(), &src, 0, &bf, ULW_ALPHA);
        m->shadowRendered = {w, h};
    }
    // Just below the window, without taking the activation.
    ::SetWindowPos(m->shadowWnd, m->hWnd, dst.x, dst.y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CPaintManagerUI::OnWindowPosChanged(UINT, WPARAM, LPARAM, LRESULT&)
{
    UpdateShadow(false);
    return false;  // DefWindowProc turns it into WM_MOVE and WM_SIZE
}

bool CPaintManagerUI::OnShowWindow(UINT, WPARAM wParam, LPARAM, LRESULT&)
{
    if (m->shadowWnd) {
        // Showing posts MsgLayeredPaint with wParam 1. Hiding hides the shadow at once.
        if (wParam) {
            ::PostMessageW(m->hWnd, MsgLayeredPaint(), 1, 0);  // placed once the window shows
        } else {
            ::ShowWindow(m->shadowWnd, SW_HIDE);
        }
    }
    return false;
}

}  // namespace DuiLib
