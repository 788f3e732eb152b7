// Painting: backgrounds, progress and images read back from the drawn window, an image from the disk,
// the shadow window, per-pixel alpha, and (under Xvfb) the windows on a real screen.
#include "UiKitFixture.h"
#include "ClientResources.h"
#include "LauncherResources.h"
#include "LoaderResources.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {

// DIB and reads pixels: background colours, the progress fill, an image from the zip.
TEST_F(UiKitTest, RendersBackgroundProgressAndImages)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 400;
    bmi.bmiHeader.biHeight = -300;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    auto px = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 400 + x] & 0xFFFFFF; };
    EXPECT_EQ(px(5, 150), 0x204080u);    // root background
    EXPECT_EQ(px(150, 5), 0x102030u);    // caption bar
    EXPECT_EQ(px(20, 120), 0x00FF00u);   // progress fill: value 25 of 100
    EXPECT_EQ(px(300, 120), 0x000000u);  // progress background beyond the fill
    EXPECT_EQ(px(355, 20), 0xFFFF00u);   // btnMin's image "dot.png" from the zip
    auto* progress = static_cast<CProgressUI*>(w->PM().FindControl(L"progress"));
    progress->SetValue(100);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    EXPECT_EQ(px(300, 120), 0x00FF00u);
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
}

TEST_F(UiKitTest, BackgroundImageFromAFileOnDisk)
{
    // GameDialog sets its logo as "file='<program folder>\\image\\logo.png'": read from disk, not the zip.
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"uikit_test_logo.png";
    // A 2x2 opaque magenta PNG.
    static const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                                        0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
                                        0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xF0, 0x1F, 0x88, 0x18, 0x20, 0x14,
                                        0x00, 0x37, 0xD6, 0x07, 0xF9, 0x86, 0xD3, 0x11, 0xF2, 0x00, 0x00, 0x00, 0x00,
                                        0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(f, png, sizeof(png), &written, nullptr);
    ::CloseHandle(f);
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    CControlUI* title = w->PM().FindControl(L"title");
    title->SetBkImage((L"file='" + path + L"'").c_str());
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 400;
    bmi.bmiHeader.biHeight = -300;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    w->PM().RenderTo(dc);
    ::GdiFlush();
    EXPECT_EQ(static_cast<const DWORD*>(bits)[30 * 400 + 150] & 0xFFFFFF, 0xFF00FFu) << LogText();
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    ::DeleteFileW(path.c_str());
}

TEST_F(UiKitTest, ShadowFollowsItsWindow)
{
    TestWindow* w = Make(L"CustomMsgBox.xml", IDR_CLIENT_SKIN);  // shadow size 4, corner 9,9,9,9
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    HWND shadow = w->PM().GetShadowWindow();
    ASSERT_NE(shadow, nullptr) << LogText();
    EXPECT_NE(::GetWindowLongW(shadow, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_FALSE(::IsWindowVisible(shadow));  // the window is hidden
    w->ShowWindow(true, false);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(shadow) != FALSE; }));
    ::SetWindowPos(w->GetHWND(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT ws = {}, ss = {};
    ::GetWindowRect(w->GetHWND(), &ws);
    ::GetWindowRect(shadow, &ss);
    EXPECT_EQ(ss.left, ws.left - 4);
    EXPECT_EQ(ss.top, ws.top - 4);
    EXPECT_EQ(ss.right, ws.right + 4);
    EXPECT_EQ(ss.bottom, ws.bottom + 4);
    EXPECT_EQ(::SendMessageW(shadow, WM_NCHITTEST, 0, MAKELPARAM(ss.left + 1, ss.top + 1)), HTTRANSPARENT);
    w->ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(shadow));
    ::DestroyWindow(w->GetHWND());
    EXPECT_FALSE(::IsWindow(shadow));
}

TEST_F(UiKitTest, LayeredWindowPaintsWithPerPixelAlpha)
{
    TestWindow* w = Make(L"layered.xml");
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    EXPECT_NE(::GetWindowLongW(w->GetHWND(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_TRUE(w->PM().IsLayered());
    ASSERT_TRUE(PumpUntil([&] { return w->Count(L"windowinit") == 1; }));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 200;
    bmi.bmiHeader.biHeight = -100;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    auto px = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 200 + x]; };
    EXPECT_EQ(px(180, 80), 0u);           // nothing painted: fully see-through
    EXPECT_EQ(px(120, 80), 0xFF0000FFu);  // opaque blue
    EXPECT_EQ(px(50, 80) >> 24, 0x80u) << std::hex << px(50, 80) << " " << px(10, 25) << " "
                                       << px(20, 25);  // half-transparent red, premultiplied
    EXPECT_NEAR(static_cast<int>((px(50, 80) >> 16) & 0xFF), 0x80, 1);
    int textPixels = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x)
            textPixels += (px(x, y) >> 24) != 0;
    }
    EXPECT_GT(textPixels, 50);  // the text carries its own alpha over the see-through background
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
}

// On a real screen: tests/platform/uikit/xvfb_render.sh starts these under Xvfb with Wine's X11
// driver. Windows are shown and painted through WM_PAINT (or UpdateLayeredWindow); the screen is read
// back, written to PNG files and checked at a few pixels.
class XvfbRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::GetEnvironmentVariableW(L"UIKIT_XVFB_PNG", m_png, MAX_PATH) == 0) {
            GTEST_SKIP() << "needs a screen: the test uikit_xvfb_render runs it under Xvfb";
        }
        g_log.clear();
        SetUILogHook(CaptureLog);
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { SetUILogHook(nullptr); }

    // Shows the window at the screen's top-left corner, lets it paint, reads its screen rectangle
    // and writes it to the PNG named by UIKIT_XVFB_PNG with the suffix (before ".png").
    // A margin takes that much of the screen around the window too (its shadow).
    std::vector<DWORD> Capture(HWND hWnd, const std::wstring& suffix, int* width, int margin = 0)
    {
        ::SetWindowPos(hWnd, HWND_TOPMOST, margin, margin, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::UpdateWindow(hWnd);
        Pump(1500);
        RECT rc = {};
        ::GetWindowRect(hWnd, &rc);
        ::InflateRect(&rc, margin, margin);
        const int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
        *width = cw;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cw;
        bmi.bmiHeader.biHeight = -ch;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        ::BitBlt(dc, 0, 0, cw, ch, screen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, screen);
        std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + cw * ch);
        std::wstring path = m_png;
        if (!suffix.empty())
            path = path.substr(0, path.size() - 4) + L"-" + suffix + L".png";
        Gdiplus::GpBitmap* image = nullptr;
        Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bmp, nullptr, &image);
        const CLSID pngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        EXPECT_NE(image, nullptr);
        if (image) {
            EXPECT_EQ(Gdiplus::DllExports::GdipSaveImageToFile(image, path.c_str(), &pngEncoder, nullptr), Gdiplus::Ok);
            Gdiplus::DllExports::GdipDisposeImage(image);
        }
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        return pixels;
    }

    wchar_t m_png[MAX_PATH] = {};
    ULONG_PTR m_token = 0;
};

TEST_F(XvfbRenderTest, WindowOnScreenMatchesItsLayout)
{
    TestWindow w;
    ASSERT_NE(w.Create(nullptr, L"xvfb", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, 0, 0, 0), nullptr) << LogText();
    int cw = 0;
    std::vector<DWORD> pixels = Capture(w.GetHWND(), L"", &cw);
    ASSERT_EQ(cw, 400);
    ASSERT_EQ(pixels.size(), 400u * 300u);
    auto px = [&](int x, int y) { return pixels[y * cw + x] & 0xFFFFFF; };
    EXPECT_EQ(px(5, 150), 0x204080u);    // root background
    EXPECT_EQ(px(150, 5), 0x102030u);    // caption bar
    EXPECT_EQ(px(20, 120), 0x00FF00u);   // progress fill (25 of 100)
    EXPECT_EQ(px(300, 120), 0x000000u);  // progress background
    EXPECT_EQ(px(355, 20), 0xFFFF00u);   // an image from the zip
    ::DestroyWindow(w.GetHWND());
}

// The programs' main windows as their skins draw them (written next to the first PNG for a look).
TEST_F(XvfbRenderTest, ProgramSkinsOnScreen)
{
    {
        TestWindow w(L"skin.xml", IDR_LAUNCHER_SKIN);  // the launcher's layered splash window
        ASSERT_NE(w.Create(nullptr, L"launcher", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        static_cast<CProgressUI*>(w.PM().FindControl(L"Progress"))->SetValue(40);
        w.PM().FindControl(L"progress_lbl")->SetText(L"正在下载资源[40/100]");
        int cw = 0;
        std::vector<DWORD> p = Capture(w.GetHWND(), L"launcher", &cw);
        ASSERT_EQ(cw, 980);
        DWORD fill = p[500 * cw + 100] & 0xFFFFFF, rest = p[500 * cw + 800] & 0xFFFFFF;
        EXPECT_GT((fill >> 8) & 0xFF, 0x80u) << std::hex << fill;  // the green fore image up to 40 %
        EXPECT_LT((rest >> 8) & 0xFF, 0x80u) << std::hex << rest;  // the dark bar beyond it
        ::DestroyWindow(w.GetHWND());
    }
    {
        TestWindow w(L"GameLoader.xml", IDR_LOADER_SKIN);
        w.createControl = [](LPCTSTR cls) -> CControlUI* {
            return _wcsicmp(cls, L"IeBrowser") == 0 ? new CControlUI : nullptr;
        };
        ASSERT_NE(w.Create(nullptr, L"loader", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        static_cast<CTabLayoutUI*>(w.PM().FindControl(L"wizardTab"))->SelectItem(1);
        static_cast<CProgressUI*>(w.PM().FindControl(L"progress"))->SetValue(60);
        int cw = 0;
        Capture(w.GetHWND(), L"loader-download", &cw);
        EXPECT_EQ(cw, 960);
        ::DestroyWindow(w.GetHWND());
    }
    {
        // A white window below, so that the shadow has something to darken.
        HWND white = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, 600, 400, nullptr,
                                       nullptr, nullptr, nullptr);
        TestWindow w(L"CustomMsgBox.xml", IDR_LOADER_SKIN);
        ASSERT_NE(w.Create(nullptr, L"box", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        w.PM().FindControl(L"labelTip")->SetText(L"网络异常");
        ASSERT_NE(w.PM().GetShadowWindow(), nullptr);
        int cw = 0;
        std::vector<DWORD> p = Capture(w.GetHWND(), L"msgbox", &cw, 20);
        EXPECT_EQ(cw, 480);
        // The shadow darkens the rim just outside the box; farther out the screen is untouched.
        EXPECT_NE(p[240 * cw + 16] & 0xFFFFFF, p[240 * cw + 2] & 0xFFFFFF) << std::hex << p[240 * cw + 16];
        ::DestroyWindow(white);
        ::DestroyWindow(w.GetHWND());
    }
}

}  // namespace
