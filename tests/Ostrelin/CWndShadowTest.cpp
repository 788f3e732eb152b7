/*
 * Tests for the window shadow on plain popup windows. Bitmap drives ComputeShadowBitmap directly
 * and flips its rows, so pixels can be checked by x and y with darkness in the top byte. Other
 * tests attach a shadow window with Create and check that it follows the parent's moves, sizes,
 * visibility and destruction. The last tests check how the shadow hooks the parent's window
 * procedure.
 */
#include "CWndShadow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ostrelin::CWndShadow;

// A plain top-level test window; the shadow hooks its window procedure.
class TestWindow {
public:
    TestWindow(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        // Repeated construction registers the class again; after the first time that call fails
        // harmlessly and the existing class is used.
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ShadowTestParent";
        RegisterClassExW(&windowClass);
        handle = CreateWindowExW(0, L"ShadowTestParent", L"parent", style, x, y, width, height, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow()
    {
        if (IsWindow(handle))
            DestroyWindow(handle);
    }
    HWND handle = nullptr;
};

class CWndShadowTest : public testing::Test {
protected:
    // The result is ignored: registration succeeds only once per process, and the fixture needs
    // only the class to exist.
    void SetUp() override { CWndShadow::RegisterShadowClass(GetModuleHandleW(nullptr)); }

    // The bitmap of `shadow` for `parent`, rows from the top.
    static std::vector<uint32_t> Bitmap(const CWndShadow& shadow, HWND parent, int size)
    {
        RECT rect = {};
        GetWindowRect(parent, &rect);
        // The bitmap extends `size` pixels beyond each side, so a 100x50 parent with size 10 gives
        // 120x70; `size` must match the shadow's SetSize.
        const int width = rect.right - rect.left + 2 * size;
        const int height = rect.bottom - rect.top + 2 * size;
        std::vector<uint32_t> bottomUp(static_cast<size_t>(width) * height, 0);
        shadow.ComputeShadowBitmap(bottomUp.data(), parent, rect);
        std::vector<uint32_t> topDown;
        // ComputeShadowBitmap fills rows bottom-up, so the last row is copied first to give rows
        // from the top.
        for (int row = height - 1; row >= 0; --row)
            topDown.insert(topDown.end(), bottomUp.begin() + row * width, bottomUp.begin() + (row + 1) * width);
        return topDown;
    }

    static RECT WindowRect(HWND window)
    {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return rect;
    }
};

TEST(CWndShadowClassTest, RegistersOncePerProcess)
{
    EXPECT_TRUE(CWndShadow::RegisterShadowClass(GetModuleHandleW(nullptr)));
    // With default test order this suite runs before the fixture's SetUp, so the first call here
    // is the first registration and the second finds it taken.
    EXPECT_FALSE(CWndShadow::RegisterShadowClass(GetModuleHandleW(nullptr)));
    WNDCLASSEXW registered = {};
    registered.cbSize = sizeof registered;
    EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"TovinShadowWnd", &registered));
}

TEST(CWndShadowColorTest, PremultipliesEachChannel)
{
    // Red 255 at alpha 128 gives 128 (0x80), and green 128 gives 64 (0x40). Red ends up in the
    // high byte, the reverse of RGB's layout.
    EXPECT_EQ(0x804000u, CWndShadow::PremultiplyColor(RGB(255, 128, 0), 128));
    EXPECT_EQ(0x000000u, CWndShadow::PremultiplyColor(RGB(255, 255, 255), 0));
    EXPECT_EQ(0x123456u, CWndShadow::PremultiplyColor(RGB(0x12, 0x34, 0x56), 255));
}

TEST_F(CWndShadowTest, RectangularParentCastsAShadowAroundItsClearArea)
{
    TestWindow parent(200, 100, 100, 50);
    CWndShadow shadow;
    shadow.SetSize(10);
    shadow.SetSharpness(4);
    shadow.SetDarkness(200);
    shadow.SetPosition(0, 0);
    const std::vector<uint32_t> pixels = Bitmap(shadow, parent.handle, 10);
    ASSERT_EQ(120u * 70u, pixels.size());
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 120 + x]; };
    // The parent covers x 10 to 109 and y 10 to 59 of the bitmap, and the shadow leaves all of
    // that clear.
    for (int y = 10; y < 60; ++y) {
        for (int x = 10; x < 110; ++x)
            ASSERT_EQ(0u, at(x, y)) << x << "," << y;
    }
    // With the blur narrower than the shadow, full darkness reaches the parent's edge.
    EXPECT_EQ(200u, at(60, 9) >> 24);
    EXPECT_EQ(200u, at(9, 30) >> 24);
    EXPECT_EQ(200u, at(110, 30) >> 24);
    EXPECT_EQ(200u, at(60, 60) >> 24);
    // ...and fades towards the bitmap's rim.
    EXPECT_LT(at(60, 0) >> 24, 200u);
    // The corner pixel is fully clear, alpha and colour alike.
    EXPECT_EQ(0u, at(0, 0));
}

TEST_F(CWndShadowTest, NoSizeAndNoOffsetLeavesNothingToSee)
{
    TestWindow parent(200, 100, 100, 50);
    CWndShadow shadow;
    // Size 0 makes the bitmap exactly the parent's size, all of it covered by the parent and left
    // clear.
    shadow.SetSize(0);
    shadow.SetPosition(0, 0);
    for (uint32_t pixel : Bitmap(shadow, parent.handle, 0))
        ASSERT_EQ(0u, pixel);
}

TEST_F(CWndShadowTest, ShapedParentCastsTheShadowOfItsRegion)
{
    TestWindow parent(200, 100, 100, 50);
    // The left half only.
    ASSERT_TRUE(SetWindowRgn(parent.handle, CreateRectRgn(0, 0, 50, 50), FALSE));
    CWndShadow shadow;
    shadow.SetSize(10);
    shadow.SetSharpness(4);
    shadow.SetPosition(0, 0);
    const std::vector<uint32_t> pixels = Bitmap(shadow, parent.handle, 10);
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 120 + x]; };
    EXPECT_EQ(0u, at(30, 30));   // under the region
    EXPECT_NE(0u, at(62, 30));   // right beside the region's edge
    // This point is 40 pixels past the region's edge, beyond the 10-pixel shadow, so nothing
    // reaches it.
    EXPECT_EQ(0u, at(100, 30));  // far from the region, where the window has no pixels
}

TEST_F(CWndShadowTest, FollowsTheParentsMovesAndSizes)
{
    TestWindow parent(200, 100, 100, 50);
    CWndShadow shadow;
    shadow.SetSize(10);
    shadow.SetPosition(3, 4);
    ASSERT_TRUE(shadow.Create(parent.handle));
    const HWND window = shadow.ShadowWindow();
    ASSERT_TRUE(IsWindowVisible(window));
    RECT rect = WindowRect(window);
    // Left is the parent's left plus the x offset minus the size: 200 + 3 - 10 = 193; the width is
    // 100 + 2 * 10.
    EXPECT_EQ(200 + 3 - 10, rect.left);
    EXPECT_EQ(100 + 4 - 10, rect.top);
    EXPECT_EQ(120, rect.right - rect.left);
    EXPECT_EQ(70, rect.bottom - rect.top);

    SetWindowPos(parent.handle, nullptr, 300, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    rect = WindowRect(window);
    EXPECT_EQ(300 + 3 - 10, rect.left);
    EXPECT_EQ(150 + 4 - 10, rect.top);

    // Shrinking rebuilds at once.
    SetWindowPos(parent.handle, nullptr, 0, 0, 80, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    rect = WindowRect(window);
    // An 80x40 parent gives 100x60 at once.
    EXPECT_EQ(100, rect.right - rect.left);
    EXPECT_EQ(60, rect.bottom - rect.top);

    // Growing waits for the parent's next paint.
    SetWindowPos(parent.handle, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(parent.handle, nullptr, FALSE);
    // UpdateWindow sends the pending paint at once, so the shadow has regrown to 150 + 20 by 90 +
    // 20 before the check.
    UpdateWindow(parent.handle);
    rect = WindowRect(window);
    EXPECT_EQ(170, rect.right - rect.left);
    EXPECT_EQ(110, rect.bottom - rect.top);
    EXPECT_EQ(300 + 3 - 10, rect.left);
}

TEST_F(CWndShadowTest, HidesWithTheParentAndEndsWithIt)
{
    TestWindow parent(200, 100, 100, 50);
    CWndShadow shadow;
    ASSERT_TRUE(shadow.Create(parent.handle));
    const HWND window = shadow.ShadowWindow();
    ShowWindow(parent.handle, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(parent.handle, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(window));
    ShowWindow(parent.handle, SW_MAXIMIZE);
    // A maximized parent gets no visible shadow.
    EXPECT_FALSE(IsWindowVisible(window));

    DestroyWindow(parent.handle);
    // The shadow window is destroyed along with its parent, and the object forgets its handle.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, shadow.ShadowWindow());
}

TEST_F(CWndShadowTest, OneShadowPerParentAndTheParentIsGivenBack)
{
    TestWindow parent(200, 100, 100, 50);
    const LONG_PTR ownProcedure = GetWindowLongPtrW(parent.handle, GWLP_WNDPROC);
    {
        CWndShadow first;
        CWndShadow second;
        ASSERT_TRUE(first.Create(parent.handle));
        EXPECT_FALSE(second.Create(parent.handle));
        // Both a second shadow and a second Create on the same shadow are refused for a parent
        // that already has one.
        EXPECT_FALSE(first.Create(parent.handle));
    }
    // With nothing hooked above it, the shadow puts the parent's original procedure back when it
    // goes.
    EXPECT_EQ(ownProcedure, GetWindowLongPtrW(parent.handle, GWLP_WNDPROC));
    CWndShadow again;
    EXPECT_TRUE(again.Create(parent.handle));
}

// Procedures around the shadow's hook: the parent's own below it, a later subclass above it. Each
// counts the probe message and passes every message on.
const UINT kProbe = WM_APP + 7;
// Window procedures have no context of their own, so the chain's state lives in this global, which
// the test resets first.
struct Chain {
    WNDPROC ownNext = nullptr;
    WNDPROC aboveNext = nullptr;
    int ownSeen = 0;
    int aboveSeen = 0;
} chain;

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    chain.ownSeen += message == kProbe;
    return CallWindowProcW(chain.ownNext, window, message, wParam, lParam);
}

LRESULT CALLBACK SubclassAbove(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    chain.aboveSeen += message == kProbe;
    return CallWindowProcW(chain.aboveNext, window, message, wParam, lParam);
}

// A subclass put above the shadow's hook stays: once the shadow goes, its hook still passes every
// message down to the parent's own procedure, and a new shadow takes that hook over.
TEST_F(CWndShadowTest, ASubclassAboveTheShadowKeepsTheParentsChainWhole)
{
    TestWindow parent(200, 100, 100, 50);
    chain = Chain();
    // OwnProcedure becomes the parent's own procedure and forwards to the class procedure.
    chain.ownNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(parent.handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnProcedure)));
    {
        CWndShadow shadow;
        ASSERT_TRUE(shadow.Create(parent.handle));
        // The subclass goes above the shadow's hook, so the order is SubclassAbove, then the hook,
        // then OwnProcedure.
        chain.aboveNext = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(parent.handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassAbove)));
        SendMessageW(parent.handle, kProbe, 0, 0);
        EXPECT_EQ(1, chain.ownSeen);
    }
    // The shadow is gone, but its hook cannot be unlinked from under the subclass, so it must
    // still forward.
    SendMessageW(parent.handle, kProbe, 0, 0);
    EXPECT_EQ(2, chain.aboveSeen);
    // Without it, a second shadow's hook would find itself again below the subclass, for ever.
    ASSERT_EQ(2, chain.ownSeen) << "the parent's own procedure after the shadow went";

    CWndShadow again;
    ASSERT_TRUE(again.Create(parent.handle));
    // The new shadow leaves the subclass on top and takes over the remaining hook instead of
    // adding a second one.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&SubclassAbove), GetWindowLongPtrW(parent.handle, GWLP_WNDPROC));
    SendMessageW(parent.handle, kProbe, 0, 0);
    // The probe reaches the parent's own procedure exactly once more, so no hook lies twice in the
    // chain.
    EXPECT_EQ(3, chain.ownSeen);
    ShowWindow(parent.handle, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(again.ShadowWindow())) << "the new shadow follows the parent";
}

}  // namespace
