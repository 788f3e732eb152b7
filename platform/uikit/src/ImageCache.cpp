// The window's images: decoded once through GDI+ from the resource zip or disk, kept as 32-bit
// premultiplied bitmaps, and drawn by image description.
#include "uikit/UIManager.h"

#include "TextCase.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "PaintManagerImpl.h"
#include "Render.h"
#include "Util.h"

namespace DuiLib {

using namespace detail;

namespace {

void EnsureGdiplus()
{
    // GDI+ starts once per process, on the first image decoded; the token is not kept, so it is
    // never shut down.
    static std::once_flag once;
    std::call_once(once, [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
            UILog(L"GDI+ does not start");
    });
}

}  // namespace

const CPaintManagerUI::ImageInfo* CPaintManagerUI::GetImage(const std::wstring& name)
{
    // Keys are lower-cased, so names that differ only in case share one cache entry.
    std::wstring key = ToLowerText(name);
    auto it = m->images.find(key);
    if (it != m->images.end())
        return it->second.get();
    // Failures are remembered, so a missing or broken image is not searched for and logged again
    // on every paint.
    if (m->missingImages.count(key))
        return nullptr;
    std::string data;
    bool found = LoadResourceFile(name, data);
    // Relative names that LoadResourceFile cannot find are tried next in this window's own zip.
    if (!found && m->windowZip && !IsAbsolutePath(name))
        found = m->windowZip->Read(name, data);
    if (!found) {
        m->missingImages.insert(key);
        UILog(L"image \"%ls\" not found in the resource zip or on disk", name.c_str());
        return nullptr;
    }
    EnsureGdiplus();
    IStream* stream = ::SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size()));
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (!stream || Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok || !bitmap) {
        if (stream)
            stream->Release();
        m->missingImages.insert(key);
        UILog(L"image \"%ls\" cannot be decoded", name.c_str());
        return nullptr;
    }
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
    auto info = std::make_unique<ImageInfo>();
    Gdiplus::Rect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData bd = {};
    // Locked as 32-bit premultiplied ARGB, the layout that alpha blending with AC_SRC_ALPHA
    // expects. A zero-sized image skips this step and fails below as not converted.
    if (w > 0 && h > 0 &&
        Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB,
                                                &bd) == Gdiplus::Ok) {
        void* bits = nullptr;
        info->bitmap.reset(CreateArgbSection(nullptr, static_cast<int>(w), static_cast<int>(h), &bits));
        if (info->bitmap) {
            // Copied row by row because the locked Stride may differ from the section's packed w*4
            // bytes per row.
            for (UINT y = 0; y < h; ++y) {
                memcpy(static_cast<BYTE*>(bits) + y * w * 4, static_cast<const BYTE*>(bd.Scan0) + y * bd.Stride, w * 4);
            }
            info->width = static_cast<int>(w);
            info->height = static_cast<int>(h);
        }
        Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &bd);
    }
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    stream->Release();
    if (!info->bitmap) {
        m->missingImages.insert(key);
        UILog(L"image \"%ls\" cannot be converted", name.c_str());
        return nullptr;
    }
    // The cache owns each ImageInfo, so the returned pointer lives as long as its entry.
    ImageInfo* raw = info.get();
    m->images[key] = std::move(info);
    return raw;
}

namespace {
void Blend(HDC hDC, const RECT& dst, HDC src, const RECT& s, BYTE fade)
{
    // Empty rectangles, such as those a corner wider than the destination produces, are skipped
    // instead of being passed to GdiAlphaBlend.
    if (dst.right <= dst.left || dst.bottom <= dst.top || s.right <= s.left || s.bottom <= s.top)
        return;
    // fade is a constant alpha applied on top of each pixel's own alpha.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
    ::GdiAlphaBlend(hDC, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, src, s.left, s.top,
                    s.right - s.left, s.bottom - s.top, bf);
}
}  // namespace

// Returns false only when the description names no file or the image cannot be loaded; otherwise
// it returns true, even when nothing lies inside rcPaint.
bool CPaintManagerUI::DrawImageDescription(HDC hDC, const RECT& rcItem, const RECT& rcPaint, const std::wstring& desc)
{
    std::wstring file;
    if (!ImageDescValue(desc, L"file", file) || file.empty())
        return false;
    const ImageInfo* img = GetImage(file);
    if (!img)
        return false;
    RECT src = {0, 0, img->width, img->height};
    std::wstring v;
    // The source is clamped to the image: on a 64x32 image, "10,10,500,20" becomes 10,10,64,20.
    if (ImageDescValue(desc, L"source", v)) {
        RECT r = ParseRect(v.c_str());
        src.left = std::max(0L, r.left);
        src.top = std::max(0L, r.top);
        src.right = std::min(static_cast<LONG>(img->width), r.right);
        src.bottom = std::min(static_cast<LONG>(img->height), r.bottom);
    }
    RECT dst = rcItem;
    if (ImageDescValue(desc, L"dest", v)) {
        RECT r = ParseRect(v.c_str());
        // dest is relative to rcItem's top-left corner: with rcItem at (100,50), dest "4,4,20,20"
        // draws into (104,54)-(120,70).
        dst = {rcItem.left + r.left, rcItem.top + r.top, rcItem.left + r.right, rcItem.top + r.bottom};
    }
    RECT corner = {0, 0, 0, 0};
    if (ImageDescValue(desc, L"corner", v))
        corner = ParseRect(v.c_str());
    BYTE fade = 255;
    if (ImageDescValue(desc, L"fade", v))
        fade = static_cast<BYTE>(std::max(0, std::min(ParseInt(v.c_str()), 255)));
    RECT tmp;
    // When no part of dst lies inside the area being painted, drawing is skipped but the
    // description still counts as handled.
    if (!::IntersectRect(&tmp, &dst, &rcPaint))
        return true;

    const OwnedMemoryDC memory(::CreateCompatibleDC(hDC));
    const SelectedGdiObject selected(memory.get(), img->bitmap.get());
    const HDC mem = memory.get();
    if (corner.left == 0 && corner.top == 0 && corner.right == 0 && corner.bottom == 0) {
        Blend(hDC, dst, mem, src, fade);
    } else {
        // Nine parts: the corners keep their size, the edges and the middle stretch.
        LONG dx[4] = {dst.left, dst.left + corner.left, dst.right - corner.right, dst.right};
        // For a 100x40 dest at (0,0) with corner 4,4,4,4, dx is 0,4,96,100 and dy is 0,4,36,40:
        // the 4-pixel corners keep their size while the middle stretches.
        LONG dy[4] = {dst.top, dst.top + corner.top, dst.bottom - corner.bottom, dst.bottom};
        LONG sx[4] = {src.left, src.left + corner.left, src.right - corner.right, src.right};
        LONG sy[4] = {src.top, src.top + corner.top, src.bottom - corner.bottom, src.bottom};
        // Row r and column c select matching destination and source cells, drawn row by row from
        // the top.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Blend(hDC, RECT{dx[c], dy[r], dx[c + 1], dy[r + 1]}, mem, RECT{sx[c], sy[r], sx[c + 1], sy[r + 1]},
                      fade);
            }
        }
    }
    return true;
}

}  // namespace DuiLib
