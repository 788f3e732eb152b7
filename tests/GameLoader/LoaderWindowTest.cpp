// The loader's main window (LoaderWindowFixture.h): when requests come in a row the first that ends
// the window wins, a message box never leaves its caller on a destroyed window, and what the window
// must not do with its command values and messages.
#include "LoaderWindowFixture.h"
#include "LoaderWindowMessages.h"

#include "ModalScript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A window of the test's thread standing for the game centre's: it counts the close notices.
class NoticeCounter {
public:
    NoticeCounter()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &NoticeCounter::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VemoTestNoticeCounter";
        RegisterClassW(&windowClass);
        window_ = CreateWindowW(L"VemoTestNoticeCounter", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
        Count() = 0;
    }
    ~NoticeCounter() { DestroyWindow(window_); }
    std::wstring Decimal() const { return std::to_wstring(reinterpret_cast<UINT_PTR>(window_)); }
    int Notices() const { return Count(); }

private:
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COPYDATA) {
            ++Count();
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

enum class Request { CloseWnd, TaskbarClose, OpenGame, NetworkError };

class LoaderWindowRequestTest : public LoaderWindowTest {
protected:
    MSG MessageOf(Request request)
    {
        switch (request) {
        case Request::CloseWnd: return Message(UM_PAGE_CLOSE, 0, 0);
        case Request::TaskbarClose: return Message(WM_SYSCOMMAND, SC_CLOSE, 0);
        case Request::OpenGame:
            return Message(UM_PAGE_OPEN_GAME, reinterpret_cast<WPARAM>(new std::string(R"({"token":"page"})")), 0);
        case Request::NetworkError: return Message(UM_NETWORK_ERROR, 0, 0);
        }
        return MSG{};
    }
    // The address the page control shows.
    std::wstring PageAddress()
    {
        IWebBrowser2* browser = static_cast<CIeBrowserUI*>(Control(L"ie"))->GetWebBrowser2();
        BSTR location = nullptr;
        if (!browser || FAILED(browser->get_LocationURL(&location)) || !location)
            return std::wstring();
        const std::wstring address(location);
        SysFreeString(location);
        return address;
    }
};

void PressOk(HWND box)
{
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The system's close command closes the loader's own box and leaves the window below it as it is.
void SystemClose(HWND box)
{
    PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

// Two requests queued in a row: the window's close is posted behind the second, which must not act
// again (a second elevated launcher, a second close notice, a second box over a window on its way out).
TEST_F(LoaderWindowRequestTest, OnlyTheFirstRequestThatEndsTheWindowActs)
{
    const struct {
        const char* name;
        Request first;
        Request second;
        int notices;
        int launcherStarts;
        int boxes;
    } cases[] = {
        {"two close_wnd", Request::CloseWnd, Request::CloseWnd, 1, 0, 0},
        {"two closes from the taskbar", Request::TaskbarClose, Request::TaskbarClose, 1, 0, 0},
        {"two open_game", Request::OpenGame, Request::OpenGame, 0, 1, 0},
        {"open_game, then close_wnd", Request::OpenGame, Request::CloseWnd, 0, 1, 0},
        {"two network errors", Request::NetworkError, Request::NetworkError, 1, 0, 1},
        {"a network error, then open_game", Request::NetworkError, Request::OpenGame, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeCounter gameCentre;
        InstalledLauncher launcher;
        ASSERT_TRUE(launcher.Placed());
        launcher.Register();
        ASSERT_NO_FATAL_FAILURE(Open(LR"({"source":"QZ","qzext":"idle","winid":")" + gameCentre.Decimal() + L"\"}"));
        int boxes = 0;
        const auto countAndPressOk = [&](HWND box) {
            ++boxes;
            PressOk(box);
        };
        ModalScript script(L"#32770", {countAndPressOk, countAndPressOk, countAndPressOk});
        PostAll({MessageOf(c.first), MessageOf(c.second)});
        EXPECT_FALSE(IsWindow(handle_));
        EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
        EXPECT_EQ(c.notices, gameCentre.Notices());
        EXPECT_EQ(c.boxes, boxes);
        EXPECT_EQ(c.launcherStarts, launcher.Starts());
    }
}

// A WM_CLOSE that comes while a box is open waits for it: the window lives on under the box and
// closes once the box has returned.
TEST_F(LoaderWindowRequestTest, ACloseThatComesWhileABoxIsOpenWaitsForTheBox)
{
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        const wchar_t* boxClass;
        void (*close)(HWND box);
    } cases[] = {
        {"download failed", UM_DOWNLOAD_DONE, 1, L"CustomMsgBoxClass", SystemClose},
        {"network error", UM_NETWORK_ERROR, 0, L"#32770", PressOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        int boxes = 0;
        bool windowUnderTheBox = false;
        ModalScript script(c.boxClass, {[&](HWND box) {
                               ++boxes;
                               windowUnderTheBox = IsWindow(handle_) != FALSE;
                               c.close(box);
                           }});
        PostAll({Message(c.message, c.wParam, 0), Message(WM_CLOSE, 0, 0)});
        EXPECT_EQ(1, boxes);
        EXPECT_TRUE(windowUnderTheBox);
        EXPECT_FALSE(IsWindow(handle_));
        EXPECT_TRUE(closed_);
    }
}

// Message 1133 (a second loader) brings the window forward; a hidden window stays hidden, also one
// that was minimised before it was hidden (restoring it would show it).
TEST_F(LoaderWindowRequestTest, BringToFrontLeavesAHiddenWindowHidden)
{
    const struct {
        const char* name;
        bool minimised;
    } cases[] = {{"hidden", false}, {"minimised, then hidden", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        if (c.minimised)
            ShowWindow(handle_, SW_MINIMIZE);
        ShowWindow(handle_, SW_HIDE);
        ASSERT_EQ(c.minimised, IsIconic(handle_) != FALSE);
        Post(UM_BRING_TO_FRONT);
        EXPECT_TRUE(IsWindow(handle_));
        EXPECT_FALSE(IsWindowVisible(handle_));
        DestroyWindow(handle_);
        HandlePending();
    }
}

// typeMode "1" without gameMgrId tells nobody that the loader started: a post to no window would
// land in this thread's own queue.
TEST_F(LoaderWindowRequestTest, TypeModeOneWithoutAGameCentreWindowPostsNothing)
{
    window_ = new GameLoaderWnd(LR"({"typeMode":"1","qzext":"idle"})");
    handle_ = window_->Create(nullptr, L"loader window test", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
    ASSERT_NE(nullptr, handle_);
    MSG posted;
    EXPECT_FALSE(PeekMessageW(&posted, reinterpret_cast<HWND>(-1), UM_LOADER_STARTED, UM_LOADER_STARTED, PM_REMOVE));
}

// A command JSON whose root is an array holds no values: the window goes to web mode with none.
TEST_F(LoaderWindowRequestTest, ACommandJsonThatIsAnArrayGivesWebModeWithNoValues)
{
    ASSERT_NO_FATAL_FAILURE(Open(LR"([{"tokenLogin":"1","token":"made-up","qzext":"idle"}])"));
    const std::wstring address = PageAddress();
    EXPECT_EQ(std::wstring::npos, address.find(L"token")) << address;
    EXPECT_EQ(std::wstring::npos, address.find(L"qzext")) << address;
}
