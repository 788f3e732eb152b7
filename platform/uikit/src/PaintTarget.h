// The back buffer a window is painting, for the drawing helpers (set by the paint manager for the
// length of one paint on its thread).
#pragma once

#include <windows.h>

namespace DuiLib {
namespace detail {

// Set while a layered window paints: fills and texts must then write their alpha too (plain GDI
// leaves the alpha byte of a 32-bit bitmap at 0, which a layered window shows as see-through).
extern thread_local bool t_layeredPaint;
// The back buffer being painted (always a top-down 32-bit DIB section), for the layered text.
extern thread_local DWORD* t_bufferBits;
extern thread_local int t_bufferWidth;
extern thread_local int t_bufferHeight;

}  // namespace detail
}  // namespace DuiLib
