// Pop-ups, the request headers on the wire, and the developer tools.
#include <VemoSettings.h>
#include <engine/CefMenuModel.h>

#include <regex>
#include <string>

#include "VistrelTestHost.h"

namespace {

const wchar_t kBrowserClass[] = L"VemoEngineBrowser";

// Percent-encodes every byte except ASCII letters and digits under the default C locale, so the
// sign-in address survives as one query value. For example, "a:/" becomes "a%3A%2F". The four-byte
// buffer holds '%', two hex digits and the terminator.
std::string Encoded(const std::string& text)
{
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        snprintf(hex, sizeof hex, "%%%02X", c);
        out += isalnum(c) ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

// Pop-ups are the top-level browser windows, the developer tools among them.
void CloseTopLevelBrowsers()
{
    for (HWND window : TopLevelWindows(kBrowserClass, nullptr)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // This waits until no top-level browser of this process remains, or until the default
    // time-out.
    PumpUntil([] { return TopLevelWindows(kBrowserClass, nullptr).empty(); });
}

// Tear-down closes the sign-in window the test opens, so later tests count from zero.
class PopupTest : public VistrelTest {
protected:
    void TearDown() override { CloseTopLevelBrowsers(); }
};

TEST_F(PopupTest, OnlyTheSignInPageOpensEveryOtherPopupGoesToTheHost)
{
    // The page receives the sign-in address as its oauth parameter. The identifier Show returns is
    // what every refusal must carry in lParam.
    const int id = Show(browser_, host_, PageUrl("/popups.html?oauth=" + Encoded(VEMO_OAUTH_SIGNIN_URL)));
    ASSERT_NE(0, id);
    // Once "popups asked" is taken, every message still untaken is treated as a refusal, so any
    // other kind fails the loop.
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "popups asked"));
    std::vector<std::string> refused;
    for (const PostedMessage& m : host_.Untaken()) {
        ASSERT_EQ(WM_CEF_POPUP_URL, m.message);
        EXPECT_EQ(id, m.lParam);
        refused.push_back(m.text);
    }
    // The order is arrival order. The second address ends in raw UTF-8 bytes, which must reach the
    // host unchanged.
    const std::vector<std::string> expected = {"https://other.invalid/?next=" + std::string(VEMO_OAUTH_SIGNIN_URL),
                                               "https://other.invalid/\xE9\xA1\xB5\xE9\x9D\xA2",
                                               VEMO_OAUTH_SIGNIN_URL + std::string("X")};
    EXPECT_EQ(expected, refused) << "addresses in UTF-8; the sign-in address in a query or as the start of a path "
                                    "refused too; one with a user name neither opened nor handed on";
    // Of all the pop-ups, only the sign-in page may have become a top-level browser window.
    EXPECT_EQ(1u, TopLevelWindows(kBrowserClass, nullptr).size()) << "the sign-in page opened in a window of its own";
}

TEST_F(VistrelTest, EveryRequestCarriesTheSevenHeaders)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/headers.html")));
    std::vector<std::string> headers;
    // The page reports each header as one WM_CEF_FUNCTION text, so headers[i] is the i-th report
    // in arrival order.
    for (int i = 0; i < 7; ++i) {
        PostedMessage m;
        ASSERT_TRUE(host_.Take([](const PostedMessage& p) { return p.message == WM_CEF_FUNCTION; }, &m));
        headers.push_back(m.text);
    }
    const std::regex version(R"((cefVersion|version)=\d+\.\d+\.\d+\.\d+)");
    EXPECT_EQ("Access-Control-Allow-Origin=*", headers[0]);
    EXPECT_TRUE(std::regex_match(headers[1], version)) << headers[1];
    // The client's file version: the launcher's program stands in the test's folder under that name.
    EXPECT_EQ("version=" VEMO_TEST_CLIENT_VERSION, headers[2]);
    // The guid is 32 uppercase hex digits or "error". substr(5) drops "guid=", so "guid=error"
    // demands "zcid=error".
    EXPECT_TRUE(std::regex_match(headers[3], std::regex("guid=([0-9A-F]{32}|error)"))) << headers[3];
    EXPECT_EQ("zcid=" + headers[3].substr(5), headers[4]);
    EXPECT_EQ("channel=40022", headers[5]);
    EXPECT_EQ("product=QZZarn", headers[6]);
}

class DevToolsTest : public VistrelTest {
protected:
    void TearDown() override { CloseTopLevelBrowsers(); }
};

TEST_F(DevToolsTest, F2TwiceOpensOneToolsWindow)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    // F2 is posted twice and F12 once, and a single tools window is still expected.
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F2, 0);
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F2, 0);
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_F12, 0);
    // The echo returns only after the engine has handled the earlier key posts, so the count below
    // sees their effect.
    ASSERT_TRUE(RoundTrip(browser_, host_));
    EXPECT_EQ(1u, TopLevelWindows(kBrowserClass, L"DevTools").size());
}

TEST_F(DevToolsTest, TheContextMenuHoldsOneEntryThatOpensTheTools)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    PostMessageW(host_.BrowserWindow(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND menuWindow = nullptr;
    // "#32768" is the system class of pop-up menus, polled for because it appears only after the
    // click is handled.
    ASSERT_TRUE(PumpUntil([&] { return (menuWindow = FindWindowW(L"#32768", nullptr)) != nullptr; })) << "no menu";
    // MN_GETHMENU yields the menu handle, whose single item is then read by position.
    const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    ASSERT_EQ(1, GetMenuItemCount(menu));
    EXPECT_EQ(static_cast<UINT>(MENU_ID_USER_FIRST + 2), GetMenuItemID(menu, 0));
    wchar_t label[32] = L"";
    GetMenuStringW(menu, 0, label, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(L"开发者工具"), label);
    // The menu's own loop takes the keys: down to its one entry, then choose it.
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(host_.BrowserWindow(), WM_KEYDOWN, VK_RETURN, 0);
    // The tools window opens asynchronously, so its appearance is awaited rather than counted at
    // once.
    EXPECT_TRUE(PumpUntil([] { return TopLevelWindows(kBrowserClass, L"DevTools").size() == 1; }));
}

}  // namespace
