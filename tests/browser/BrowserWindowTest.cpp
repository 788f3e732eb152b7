// What the host does with its browser: size, show, focus, close, and what it hears back.
#include <TextConvert.h>
#include "include/cef_command_line.h"

#include "VistrelTestHost.h"

namespace {

RECT ClientRectInParent(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HWND FocusOfThreadOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

TEST_F(VistrelTest, EachObjectSizesAndShowsTheBrowserOfItsOwnWindow)
{
    HostWindow otherHost;
    CefBrowserObject other;
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    ASSERT_NE(0, Show(other, otherHost, PageUrl("/plain.html")));
    EXPECT_TRUE(SameRect(ClientRectInParent(host_.BrowserWindow()), RECT{0, 0, 0, 0})) << "created empty";
    browser_.ResizeBrowser(RECT{5, 6, 305, 206});
    other.ResizeBrowser(RECT{1, 2, 11, 22});
    EXPECT_TRUE(SameRect(ClientRectInParent(host_.BrowserWindow()), RECT{5, 6, 305, 206}));
    EXPECT_TRUE(SameRect(ClientRectInParent(otherHost.BrowserWindow()), RECT{1, 2, 11, 22}));
    other.ShowWebWindow(false);
    EXPECT_FALSE(GetWindowLongW(otherHost.BrowserWindow(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongW(host_.BrowserWindow(), GWL_STYLE) & WS_VISIBLE);
    other.ShowWebWindow(true);
    EXPECT_TRUE(GetWindowLongW(otherHost.BrowserWindow(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(VistrelTest, SetFocusGivesTheBrowserTheKeyboardAndTakesItAway)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    const HWND window = host_.BrowserWindow();
    browser_.setFocus(true);
    ASSERT_TRUE(RoundTrip(browser_, host_));
    EXPECT_EQ(window, FocusOfThreadOf(window));
    browser_.setFocus(false);
    ASSERT_TRUE(RoundTrip(browser_, host_));
    EXPECT_NE(window, FocusOfThreadOf(window));
}

TEST_F(VistrelTest, LoadEndIsPostedForTheMainFrameOnly)
{
    const int id = Show(browser_, host_, PageUrl("/frames.html"));
    ASSERT_NE(0, id);
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "child loaded"));
    EXPECT_TRUE(host_.Untaken().empty()) << "no load end for the sub-frame";
    browser_.CallJSFunction(L"nothing", L"");
    ASSERT_TRUE(RoundTrip(browser_, host_));
    EXPECT_TRUE(host_.Untaken().empty());
}

TEST_F(VistrelTest, ForcedCloseEndsTheBrowserWithoutAskingTheHostWindow)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    const HWND window = host_.BrowserWindow();
    browser_.CloseBrowser(true);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    EXPECT_FALSE(host_.ReceivedClose());
}

TEST_F(VistrelTest, CloseWithoutForceAsksTheHostWindowToClose)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    browser_.CloseBrowser(false);
    EXPECT_TRUE(PumpUntil([&] { return host_.ReceivedClose(); }));
}

TEST_F(VistrelTest, ClosingDuringALongPauseOfThePageDoesNotHoldTheHost)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/slow.html")));
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "pausing"));
    const HWND window = host_.BrowserWindow();
    browser_.CloseBrowser(true);
    // The page pauses for 60 s (vistrel_pages.py): a close that waited for it would take that long; one
    // that ends the renderer with its pipe is done well within half of it, however busy the machine.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 30000))
        << "the browser window was still there 30 s after the close: the renderer waits for the page's 60 s pause";
}

TEST_F(VistrelTest, ShutdownWithABrowserStillOpenEnds)
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(path) + L"\" " + MultiByteToWide(kShutdownProbeSwitch, CP_UTF8);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    DWORD exitCode = 1;
    if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(info.hProcess, &exitCode);
    else
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    EXPECT_EQ(0u, exitCode);
}

TEST_F(VistrelTest, TheEngineFoldersComeFromUtf8PathsAndTheProcessIsTheBrowserProcess)
{
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesW(CacheFolder().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesW(UserDataFolder().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ("", CefBrowserObject::CefProcessType());
}

TEST_F(VistrelTest, TheEngineRunsWithTheFiveSwitchesInTheirOrder)
{
    CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
    ASSERT_TRUE(line);
    CefCommandLine::SwitchList switches;
    line->GetSwitches(switches);
    std::vector<std::string> seen;
    for (const auto& entry : switches)
        seen.push_back(entry.first.ToString() + (entry.second.empty() ? "" : "=" + entry.second.ToString()));
    const std::vector<std::string> expected = {"no-proxy-server", "autoplay-policy=no-user-gesture-required",
                                               "override-plugin-power-saver-for-testing=never",
                                               "--enable-print-preview", "enable-experimental-web-platform-features"};
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(seen.end() - expected.size(), seen.end()));
}

}  // namespace
