// The shadow's pixels: the parent's outline row by row, shrunk by the blur width, a round blur
// kernel stamped along the outline's edges, the core filled and the parent's own area cut out.
#include "CWndShadow.h"

#include "OwnedGdiObject.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Ostrelin {

namespace {

// A row's horizontal extent [start, end); start >= end is an empty row.
using Span = std::pair<int, int>;

// The parent's outline. A parent without a window region of its own is its whole rectangle, so
// ordinary windows cast a shadow too.
void ReadOutline(HWND parent, int width, int height, HRGN into)
{
    const int kind = GetWindowRgn(parent, into);
    if (kind == ERROR || kind == NULLREGION)
        SetRectRgn(into, 0, 0, width, height);
}

Span RowSpan(HRGN region, int y, int width)
{
    int x0 = 0;
    while (x0 < width && !PtInRegion(region, x0, y))
        ++x0;
    if (x0 == width)
        return Span(width, 0);
    int x1 = width - 1;
    while (x1 > x0 && !PtInRegion(region, x1, y))
        --x1;
    return Span(x0, x1 + 1);
}

// Each pass takes one pixel off every side of the outline.
void Erode(std::vector<Span>& rows, int passes, int width)
{
    std::vector<Span> next(rows.size(), Span(width, 0));
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t j = 1; j + 1 < rows.size(); ++j) {
            next[j].first = 1 + std::max({rows[j - 1].first, rows[j].first, rows[j + 1].first});
            next[j].second = std::min({rows[j - 1].second, rows[j].second, rows[j + 1].second}) - 1;
        }
        rows.swap(next);
    }
}

uint32_t Pixel(uint8_t alpha, COLORREF color)
{
    return (static_cast<uint32_t>(alpha) << 24) | CWndShadow::PremultiplyColor(color, alpha);
}

// A square of (2 radius + 1)^2 cells: full darkness inside `core`, fading to nothing at `radius`.
std::vector<uint32_t> MakeKernel(int radius, int core, int sharpness, uint8_t darkness, COLORREF color)
{
    const int side = 2 * radius + 1;
    std::vector<uint32_t> kernel(static_cast<size_t>(side) * side, 0);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const double d = std::sqrt(static_cast<double>((i - radius) * (i - radius) + (j - radius) * (j - radius)));
            if (d > radius)
                continue;
            const double share = d < core ? 1.0 : 1.0 - (d - core) / (sharpness + 1);
            kernel[static_cast<size_t>(i) * side + j] = Pixel(static_cast<uint8_t>(share * darkness), color);
        }
    }
    return kernel;
}

// The bitmap, addressed by shadow row y counted from the top (stored bottom row first).
class ShadowPixels {
public:
    ShadowPixels(uint32_t* pixels, int width, int height) : pixels(pixels), width(width), height(height) {}

    void Stamp(const std::vector<uint32_t>& kernel, int radius, int x, int y)
    {
        const int side = 2 * radius + 1;
        for (int r = 0; r < side; ++r) {
            const int row = height - y - 1 + radius - r;
            if (row < 0 || row >= height)
                continue;
            for (int c = 0; c < side; ++c) {
                const int column = x - radius + c;
                if (column < 0 || column >= width)
                    continue;
                uint32_t& pixel = pixels[static_cast<size_t>(row) * width + column];
                pixel = std::max(pixel, kernel[static_cast<size_t>(r) * side + c]);
            }
        }
    }

    void Fill(int y, int from, int to, uint32_t value)
    {
        from = std::max(from, 0);
        to = std::min(to, width);
        for (int x = from; x < to; ++x)
            pixels[static_cast<size_t>(height - 1 - y) * width + x] = value;
    }

private:
    uint32_t* pixels;
    int width;
    int height;
};

}  // namespace

uint32_t CWndShadow::PremultiplyColor(COLORREF color, uint8_t alpha)
{
    const uint32_t red = GetRValue(color) * alpha / 255;
    const uint32_t green = GetGValue(color) * alpha / 255;
    const uint32_t blue = GetBValue(color) * alpha / 255;
    return (red << 16) | (green << 8) | blue;
}

void CWndShadow::ComputeShadowBitmap(uint32_t* pixels, HWND parent, const RECT& parentRect) const
{
    const int W = parentRect.right - parentRect.left;
    const int H = parentRect.bottom - parentRect.top;
    const int S = size;
    const int Ws = W + 2 * S;
    const int Hs = H + 2 * S;
    if (W <= 0 || H <= 0 || Ws <= 0 || Hs <= 0)
        return;

    const OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
    if (!region)
        return;
    ReadOutline(parent, W, H, region.get());

    // The outline in shadow coordinates, one pair per row with an empty pair above and below, and
    // the parent's own rows for the cut-out.
    const int N = std::max(H, Hs);
    std::vector<Span> anchors(static_cast<size_t>(N) + 2, Span(W, 0));
    std::vector<Span> parentSpans(static_cast<size_t>(H));
    const int firstRow = 1 + std::max(S, 0);
    for (int y = 0; y < H; ++y) {
        parentSpans[y] = RowSpan(region.get(), y, W);
        if (parentSpans[y].first < parentSpans[y].second)
            anchors[firstRow + y] = Span(parentSpans[y].first + S, parentSpans[y].second + S);
    }
    Erode(anchors, static_cast<int>(sharpness) - S, W);

    const int K = std::max(static_cast<int>(sharpness), S);
    const int C = S > sharpness ? S - sharpness : 0;
    const std::vector<uint32_t> kernel = MakeKernel(K, C, sharpness, darkness, color);
    ShadowPixels shadow(pixels, Ws, Hs);
    const Span* rows = &anchors[1 + std::max(0, -S)];

    // Blur only where the outline changes from one row to the next.
    for (int y = K; y < Hs - K; ++y) {
        const int start = rows[y].first;
        const int end = rows[y].second;
        if (start >= end)
            continue;
        const int a = std::min(1 + std::max(rows[y - 1].first, rows[y + 1].first), end);
        for (int x = start; x < a; ++x)
            shadow.Stamp(kernel, K, x, y);
        const int b = std::min(rows[y - 1].second, rows[y + 1].second) - 1;
        for (int x = std::max({start, a, b}); x < end; ++x)
            shadow.Stamp(kernel, K, x, y);
    }

    // The core at full darkness, with the parent's own pixels left clear.
    const uint32_t full = Pixel(darkness, color);
    const int D = S - xOffset;
    const int fromRow = std::min(K, std::max(S - yOffset, 0));
    const int toRow = std::min(std::max(std::min(H + S - yOffset, H + 2 * S), Hs - K), Hs);
    for (int y = fromRow; y < toRow; ++y) {
        const int start = rows[y].first;
        const int end = rows[y].second;
        const int oy = y - S + yOffset;
        if (oy < 0 || oy >= H) {
            shadow.Fill(y, start, end, full);
            continue;
        }
        const Span& parentRow = parentSpans[oy];
        shadow.Fill(y, start, std::min(parentRow.first + D, end), full);
        shadow.Fill(y, parentRow.first + D, parentRow.second + D, 0);
        shadow.Fill(y, std::max(parentRow.second + D, start), end, full);
    }
}

}  // namespace Ostrelin
