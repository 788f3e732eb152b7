// Fills and frames on the manager's 32-bit back buffer.
#include "Render.h"

#include "PaintTarget.h"

#include "OwnedGdiObject.h"
#include "OwnedMemoryDC.h"
#include "SelectedGdiObject.h"

namespace DuiLib {
namespace detail {

// Each thread has its own copy, so a paint on one thread does not affect drawing on another.
thread_local bool t_layeredPaint = false;
thread_local DWORD* t_bufferBits = nullptr;
thread_local int t_bufferWidth = 0;
thread_local int t_bufferHeight = 0;

HBITMAP CreateArgbSection(HDC hDC, int width, int height, void** bits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row 0 is the top of the image.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

void FillColor(HDC hDC, const RECT& rc, DWORD argb)
{
    BYTE a = static_cast<BYTE>(argb >> 24);
    if (a == 0 || rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    BYTE r = static_cast<BYTE>(argb >> 16), g = static_cast<BYTE>(argb >> 8), b = static_cast<BYTE>(argb);
    // An opaque fill outside a layered paint uses plain FillRect. During a layered paint even
    // opaque colours take the blend path, so the alpha byte gets written.
    if (a == 0xFF && !t_layeredPaint) {
        const OwnedBrush br(::CreateSolidBrush(RGB(r, g, b)));
        ::FillRect(hDC, &rc, br.get());
        return;
    }
    void* bits = nullptr;
    const OwnedBitmap bmp(CreateArgbSection(hDC, 1, 1, &bits));
    if (!bmp)
        return;
    // The colour is premultiplied, as AC_SRC_ALPHA needs. For example 0x80FF0000 gives a=128 and
    // r=255*128/255=128, so px is 0x80800000.
    DWORD px = (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(r * a / 255) << 16) |
               (static_cast<DWORD>(g * a / 255) << 8) | static_cast<DWORD>(b * a / 255);
    *static_cast<DWORD*>(bits) = px;
    const OwnedMemoryDC mem(::CreateCompatibleDC(hDC));
    const SelectedGdiObject selected(mem.get(), bmp.get());
    // The single pixel is stretched over the whole rectangle by the blend.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem.get(), 0, 0, 1, 1, bf);
}

void DrawBorder(HDC hDC, const RECT& rc, const RECT& sz, DWORD argb)
{
    // The left and right sides take the full height. The top and bottom sit between them, so with
    // a translucent colour no corner is blended twice.
    if (sz.left > 0)
        FillColor(hDC, RECT{rc.left, rc.top, rc.left + sz.left, rc.bottom}, argb);
    if (sz.top > 0)
        FillColor(hDC, RECT{rc.left + sz.left, rc.top, rc.right - sz.right, rc.top + sz.top}, argb);
    if (sz.right > 0)
        FillColor(hDC, RECT{rc.right - sz.right, rc.top, rc.right, rc.bottom}, argb);
    if (sz.bottom > 0)
        FillColor(hDC, RECT{rc.left + sz.left, rc.bottom - sz.bottom, rc.right - sz.right, rc.bottom}, argb);
}

}  // namespace detail
}  // namespace DuiLib
