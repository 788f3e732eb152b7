// The download page of the loader's main window: its progress bar and tip as the messages posted to
// the real window move them (LoaderWindowFixture.h).
#include "LoaderWindowFixture.h"
#include "LoaderWindowMessages.h"
#include "PaintManagerOf.h"
#include "StartEvent.h"

#include "ModalScript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DuiLib;

namespace {

const wchar_t kDownloading[] = L"正在下载游戏文件，请耐心等待.";
const wchar_t kUnpacking[] = L"正在释放文件";
const wchar_t kStarting[] = L"正在启动游戏";
const UINT_PTR kTipTimer = UM_DOWNLOAD_TIP_TIMER;

std::wstring Dots(int count)
{
    return std::wstring(kDownloading) + std::wstring(static_cast<size_t>(count - 1), L'.');
}

bool UninstallEntryExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallEntryKey(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class DownloadPageTest : public LoaderWindowTest {
protected:
    int Bar() { return static_cast<CProgressUI*>(Control(L"progress"))->GetValue(); }
    std::wstring Tip() { return Control(L"progTip")->GetText().GetData(); }
};

}  // namespace

TEST_F(DownloadPageTest, BarAndTipFollowEachMessage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(0, Bar());
    ASSERT_EQ(kDownloading, Tip());
    // Process-wide: an earlier run of the watch in this process has set it already.
    ResetEvent(StartEvent());
    // The dots counter lives as long as the process: tick until three dots, then the cycle is known.
    const std::wstring threeDots = Dots(3);
    for (int tick = 0; tick < 3 && Tip() != threeDots; ++tick)
        Post(WM_TIMER, kTipTimer);
    ASSERT_EQ(threeDots, Tip());

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* box;  // the message box's text; null when none may open
        int bar;
        std::wstring tip;
        bool timerStopped;  // the tip timer, started before every step
        bool windowStays;
    } steps[] = {
        {"tick after three dots", WM_TIMER, kTipTimer, 0, nullptr, 0, Dots(1), false, true},
        {"tick", WM_TIMER, kTipTimer, 0, nullptr, 0, Dots(2), false, true},
        {"tick", WM_TIMER, kTipTimer, 0, nullptr, 0, Dots(3), false, true},
        {"tick after three dots again", WM_TIMER, kTipTimer, 0, nullptr, 0, Dots(1), false, true},
        {"another timer", WM_TIMER, kTipTimer + 1, 0, nullptr, 0, Dots(1), false, true},
        {"tray message without the right button", UM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN, nullptr, 0, Dots(1), false, true},
        {"progress 50", UM_DOWNLOAD_PROGRESS, 50, 0, nullptr, 50, Dots(1), false, true},
        {"progress above the maximum", UM_DOWNLOAD_PROGRESS, 101, 0, nullptr, 50, Dots(1), false, true},
        {"progress below the minimum", UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(-1), 0, nullptr, 50, Dots(1), false,
         true},
        {"progress 99", UM_DOWNLOAD_PROGRESS, 99, 0, nullptr, 99, Dots(1), false, true},
        {"progress 100 after 99 keeps the tip", UM_DOWNLOAD_PROGRESS, 100, 0, nullptr, 100, Dots(1), false, true},
        {"progress 100 again: unpacking", UM_DOWNLOAD_PROGRESS, 100, 0, nullptr, 100, kUnpacking, true, true},
        {"tick while unpacking", WM_TIMER, kTipTimer, 0, nullptr, 100, Dots(2), false, true},
        {"progress out of range with the bar at 100", UM_DOWNLOAD_PROGRESS, 150, 0, nullptr, 100, kUnpacking, true,
         true},
        {"tick", WM_TIMER, kTipTimer, 0, nullptr, 100, Dots(3), false, true},
        {"progress 40 with the bar at 100", UM_DOWNLOAD_PROGRESS, 40, 0, nullptr, 40, kUnpacking, true, true},
        {"download failed", UM_DOWNLOAD_DONE, 1, 0, L"网络异常", 40, kUnpacking, true, true},
        {"download done", UM_DOWNLOAD_DONE, 0, 0, nullptr, 40, kUnpacking, false, true},
        {"unpacked", UM_UNPACK_DONE, 0, 0, nullptr, 40, kStarting, false, true},
        {"unpacking failed", UM_UNPACK_DONE, 2, 0, L"释放文件出错", 40, kStarting, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(IsWindow(handle_));
        ASSERT_NE(0u, SetTimer(handle_, kTipTimer, 3600 * 1000, nullptr));
        std::wstring boxText = L"<no box>";
        // The box goes by the system's close command, which leaves the window below it as it is.
        ModalScript script(L"CustomMsgBoxClass", {[&](HWND box) {
                               auto* boxWindow = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(box, GWLP_USERDATA));
                               boxText = PaintManagerOf(static_cast<WindowImplBase*>(boxWindow))
                                             ->FindControl(L"labelTip")
                                             ->GetText()
                                             .GetData();
                               PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                           }});
        Post(step.message, step.wParam, step.lParam);
        EXPECT_EQ(step.box ? std::wstring(step.box) : L"<no box>", boxText);
        if (!step.windowStays) {
            EXPECT_FALSE(IsWindow(handle_));
            EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
            break;
        }
        ASSERT_TRUE(IsWindow(handle_));
        EXPECT_EQ(step.bar, Bar());
        EXPECT_EQ(step.tip, Tip());
        EXPECT_EQ(step.timerStopped, !KillTimer(handle_, kTipTimer));
        EXPECT_TRUE(IsWindowVisible(handle_));
        if (step.message == UM_DOWNLOAD_DONE && step.wParam == 0) {
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(StartEvent(), 0)) << "the process watch has ended";
        }
        if (step.message == UM_UNPACK_DONE && step.wParam == 0) {
            EXPECT_TRUE(UninstallEntryExists()) << "the install information is written first";
        }
    }
}

// The tray icon's right button opens a menu with the one item "退出" at the cursor; leaving the menu
// changes nothing, choosing the item closes the window as its close button does.
TEST_F(DownloadPageTest, TheTrayMenuCloses)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const struct {
        const char* name;
        std::vector<WPARAM> keys;
        bool windowStays;
    } cases[] = {
        {"menu left", {VK_ESCAPE}, true},
        {"exit chosen", {VK_DOWN, VK_RETURN}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsWindow(handle_));
        std::wstring item;
        ModalScript script(L"#32768", {[&](HWND menuWindow) {
                               const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
                               wchar_t text[32] = {};
                               GetMenuStringW(menu, 16, text, 32, MF_BYCOMMAND);
                               item = text;
                               for (WPARAM key : c.keys) {
                                   PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
                                   PostMessageW(menuWindow, WM_KEYUP, key, 0);
                               }
                           }});
        Post(UM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        EXPECT_EQ(L"退出", item);
        ASSERT_EQ(c.windowStays, IsWindow(handle_) != FALSE);
        if (c.windowStays)
            EXPECT_EQ(kDownloading, Tip());
        else
            EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
    }
}

// Unpacked in web mode: the launcher in the install folder starts with the command line's token, as
// the page's "open_game" would start it, and the loader closes.
TEST_F(DownloadPageTest, UnpackedStartsTheInstalledLauncherWithTheCommandLinesToken)
{
    InstalledLauncher launcher;
    ASSERT_TRUE(launcher.Placed());
    ASSERT_NO_FATAL_FAILURE(Open(LR"({"source":"QZ","token":"made-up","qzext":"idle"})"));
    Post(UM_UNPACK_DONE, 0);
    const std::vector<std::string> expected = {"--source=QZ", "--token=made-up", "--qzext=idle"};
    EXPECT_EQ(expected, launcher.Arguments());
    EXPECT_FALSE(IsWindow(handle_));
    EXPECT_TRUE(closed_);
}
