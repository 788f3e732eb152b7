// The developer tools: F2 and the context menu's one entry open one tools window.
#include "include/internal/cef_types.h"

#include <string>

#include "VistrelTestHost.h"

namespace {

// Closing every top-level browser after each test keeps one test's tools window out of the next
// test's count.
class DevToolsTest : public VistrelTest {
protected:
    void TearDown() override { CloseTopLevelBrowsers(); }
};

TEST_F(DevToolsTest, F2TwiceOpensOneToolsWindow)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F2, 0);
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F2, 0);
    // F12 is sent as well, so a count of one shows that neither the second F2 nor F12 opened
    // another window.
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F12, 0);
    // The round trip is answered only after the engine has handled the key posts queued before it,
    // so the count is not taken early.
    ASSERT_TRUE(RoundTrip(browser_, host_));
    EXPECT_EQ(1u, TopLevelWindows(kBrowserClass, L"DevTools").size());
}

TEST_F(DevToolsTest, TheContextMenuHoldsOneEntryThatOpensTheTools)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    PostMessageW(host_.BrowserWindow(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND menuWindow = nullptr;
    // "#32768" is the system class of pop-up menus. The menu appears after the click is handled,
    // so it is polled for.
    ASSERT_TRUE(PumpUntil([&] { return (menuWindow = FindWindowW(L"#32768", nullptr)) != nullptr; })) << "no menu";
    const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    ASSERT_EQ(1, GetMenuItemCount(menu));
    // The single entry must carry the identifier MENU_ID_USER_FIRST + 2.
    EXPECT_EQ(static_cast<UINT>(MENU_ID_USER_FIRST + 2), GetMenuItemID(menu, 0));
    wchar_t label[32] = L"";
    GetMenuStringW(menu, 0, label, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(L"开发者工具"), label);
    // The menu's own loop takes the keys: down to its one entry, then choose it.
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_RETURN, 0);
    // The tools window opens asynchronously, so the count is awaited.
    EXPECT_TRUE(PumpUntil([] { return TopLevelWindows(kBrowserClass, L"DevTools").size() == 1; }));
}

}  // namespace
