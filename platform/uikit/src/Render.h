// Internal drawing helpers (GDI on the manager's 32-bit memory DC).
#pragma once

#include "uikit/UIManager.h"

namespace DuiLib {
namespace detail {

// A top-down 32-bit DIB section of width x height, its pixels at *bits; null when it cannot be made.
HBITMAP CreateArgbSection(HDC hDC, int width, int height, void** bits);
// Fills rc with an 0xAARRGGBB colour: nothing for alpha 0, blended for alpha below 0xFF.
void FillColor(HDC hDC, const RECT& rc, DWORD argb);
// Frames rc with the border widths of rcSize in the colour.
void DrawBorder(HDC hDC, const RECT& rc, const RECT& rcSize, DWORD argb);
// Draws text in rc with the manager's font (index, -1 for the default) and colour (RGB of argb).
void DrawTextIn(HDC hDC, CPaintManagerUI* pManager, const RECT& rc, const std::wstring& text, DWORD argb, int font,
                UINT style);

}  // namespace detail
}  // namespace DuiLib
