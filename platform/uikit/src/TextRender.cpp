// Text on the manager's back buffer: plain GDI text, or for a layered window text that writes its
// alpha as well.
#include <algorithm>
#include <string>

#include "PaintTarget.h"
#include "Render.h"

#include "OwnedGdiObject.h"
#include "OwnedMemoryDC.h"
#include "SelectedGdiObject.h"

namespace DuiLib {
namespace detail {

namespace {
// Layered painting: the text is drawn white on black into a bitmap of its own, whose brightness is
// then the text's coverage, blended in the text colour (with alpha) into the target bitmap.
void DrawTextLayered(HDC hDC, HFONT hFont, const RECT& rc, const std::wstring& text, DWORD argb, UINT style)
{
    RECT clip = {};
    if (::GetClipBox(hDC, &clip) == ERROR)
        return;
    RECT area;
    if (!::IntersectRect(&area, &rc, &clip))
        return;
    if (!t_bufferBits)
        return;
    const int tw = t_bufferWidth, th = t_bufferHeight;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    void* bits = nullptr;
    const OwnedMemoryDC mem(::CreateCompatibleDC(hDC));
    const OwnedBitmap bmp(CreateArgbSection(mem.get(), w, h, &bits));
    if (!bmp)
        return;
    const SelectedGdiObject selectedBitmap(mem.get(), bmp.get());
    const SelectedGdiObject selectedFont(mem.get(), hFont);
    ::SetBkMode(mem.get(), TRANSPARENT);
    ::SetTextColor(mem.get(), RGB(255, 255, 255));
    RECT r = {0, 0, w, h};
    ::DrawTextW(mem.get(), text.c_str(), static_cast<int>(text.size()), &r, style | DT_NOPREFIX);
    ::GdiFlush();
    const DWORD cr = (argb >> 16) & 0xFF, cg = (argb >> 8) & 0xFF, cb = argb & 0xFF;
    const auto* src = static_cast<const DWORD*>(bits);
    DWORD* dst = t_bufferBits;
    for (int y = area.top; y < area.bottom && y < th; ++y) {
        if (y < 0)
            continue;
        DWORD* row = dst + static_cast<size_t>(y) * tw;
        for (int x = area.left; x < area.right && x < tw; ++x) {
            if (x < 0)
                continue;
            DWORD s = src[(y - rc.top) * w + (x - rc.left)];
            DWORD cov = std::max({(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF});
            if (cov == 0)
                continue;
            DWORD d = row[x], inv = 255 - cov;
            DWORD a = cov + (((d >> 24) & 0xFF) * inv) / 255;
            DWORD rr = (cr * cov + ((d >> 16) & 0xFF) * inv) / 255;
            DWORD gg = (cg * cov + ((d >> 8) & 0xFF) * inv) / 255;
            DWORD bb = (cb * cov + (d & 0xFF) * inv) / 255;
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
}
}  // namespace

void DrawTextIn(HDC hDC, CPaintManagerUI* pManager, const RECT& rc, const std::wstring& text, DWORD argb, int font,
                UINT style)
{
    if (text.empty() || rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    HFONT hFont = pManager ? pManager->GetFont(font) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (t_layeredPaint) {
        DrawTextLayered(hDC, hFont, rc, text, argb, style);
        return;
    }
    const SelectedGdiObject selected(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    RECT r = rc;
    ::DrawTextW(hDC, text.c_str(), static_cast<int>(text.size()), &r, style | DT_NOPREFIX);
}

}  // namespace detail
}  // namespace DuiLib
