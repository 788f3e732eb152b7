// The client's window base and the floating close buttons, in this process's own message loop.
#include "BaseWindow.h"
#include "ClientMessages.h"
#include "CustomCloseControl.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace DuiLib;

namespace {

// Stands in for the sign-in window: records the application messages it receives.
class MessageRecorder {
public:
    // Every recorder registers the same class name, so in later tests RegisterClassExW fails
    // because the class already exists; CreateWindowExW still works because the first
    // registration, with the same procedure, stays in place.
    MessageRecorder()
    {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &MessageRecorder::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ClientTestOwner";
        RegisterClassExW(&windowClass);
        handle = CreateWindowExW(0, L"ClientTestOwner", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        // The record is static and shared by all recorders, so it is emptied here so that each
        // test sees only the messages sent to its own owner window.
        Received().clear();
    }
    ~MessageRecorder() { DestroyWindow(handle); }

    // Procedure is static and has no instance to write to, so the messages go into this
    // function-local vector.
    static std::vector<UINT>& Received()
    {
        static std::vector<UINT> received;
        return received;
    }

    HWND handle = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Only application messages (WM_USER and above) are kept. System traffic such as
        // activation or painting is left out, which is why a test can expect the record to be
        // empty.
        if (message >= WM_USER)
            Received().push_back(message);
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// A BaseWindow with the smallest skin, recording what reaches its hooks.
class RecordingWindow : public BaseWindow {
public:
    struct Seen {
        UINT message;
        // Filled only for WM_CLIENT_OPEN_SERVICE_URL; empty for every other message.
        std::string text;  // of WM_CLIENT_OPEN_SERVICE_URL
    };
    // OnAppMessage writes through this pointer for every application message without checking it,
    // so it must be set before Create.
    std::vector<Seen>* seen = nullptr;

protected:
    LPCTSTR GetWindowClassName() const override { return L"ClientTestWindow"; }
    CDuiString GetSkinFile() override { return L"ControlCloseWnd.xml"; }
    LRESULT OnAppMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override
    {
        std::string text;
        // For this message wParam points to a std::string. The text is copied before the base
        // handler gets the message, so the record does not depend on what the base does with the
        // pointer.
        if (uMsg == WM_CLIENT_OPEN_SERVICE_URL)
            text = *reinterpret_cast<std::string*>(wParam);
        if (uMsg >= WM_USER)
            seen->push_back(Seen{uMsg, text});
        return BaseWindow::OnAppMessage(uMsg, wParam, lParam, bHandled);
    }
};

class ClientWindowsTest : public testing::Test {
protected:
    // Gives the paint manager this module as its instance before any skinned window is created in
    // the test.
    void SetUp() override { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    // Runs this thread's messages until `done` holds, the quit message comes or the time is up.
    // True when `done` held.
    bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000)
    {
        // The deadline is fixed once. GetTickCount64 does not wrap, so the comparison below stays
        // valid.
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (!done()) {
            const ULONGLONG now = GetTickCount64();
            // quit stays set once seen, so after a WM_QUIT every later call returns false at once.
            // With a `done` that never holds, this makes the loop a plain pump that ends early on
            // quit.
            if (now >= end || quit)
                return false;
            // Sleeps until any message arrives or the deadline passes; end - now is positive here
            // because now < end.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
            MSG message;
            // Drains the whole queue before checking `done` again. WM_QUIT is only noted, never
            // dispatched, and DuiLib's TranslateMessage gets each message first; it is dispatched
            // only when the translator does not take it.
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    quit = true;
                else if (!CPaintManagerUI::TranslateMessage(&message))
                    DispatchMessageW(&message);
            }
        }
        return true;
    }

    // The clicks are posted, not sent, so they take effect only when RunUntil pumps the queue.
    static void Click(HWND window, int x, int y)
    {
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    static bool Received(UINT message)
    {
        const auto& all = MessageRecorder::Received();
        return std::find(all.begin(), all.end(), message) != all.end();
    }

    // The control is asked for no size; the first test shows it ends up with a 48 by 24 client
    // area. The owner is set after Create, with the same handle that was passed as the parent.
    HWND MakeCloseControl(const MessageRecorder& owner)
    {
        auto* control = new CustomCloseControl;
        const HWND window = control->Create(owner.handle, L"", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
        control->SetOwner(owner.handle);
        closeControl = control;
        return window;
    }

    bool quit = false;
    CustomCloseControl* closeControl = nullptr;
};

TEST_F(ClientWindowsTest, CloseButtonAsksTheOwnerAndTheControlsEndQuits)
{
    MessageRecorder owner;
    const HWND control = MakeCloseControl(owner);
    ASSERT_NE(nullptr, control);
    RECT client = {};
    GetClientRect(control, &client);
    EXPECT_EQ(48, client.right);
    EXPECT_EQ(24, client.bottom);

    // The point (36, 12) lies in the right half of the 48-pixel control, where the close button
    // is; the next test clicks (12, 12) for minimise.
    Click(control, 36, 12);
    ASSERT_TRUE(RunUntil([] { return Received(WM_CLIENT_CLOSE_ALL); }));
    EXPECT_FALSE(Received(WM_CLIENT_MINIMIZE));
    // The sign-in window closes the control; its end ends the client.
    PostMessageW(control, WM_CLOSE, IDOK, 0);
    // Pumps for up to two seconds with a `done` that never holds, returning early once WM_QUIT
    // arrives.
    RunUntil([] { return false; }, 2000);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(control));
}

TEST_F(ClientWindowsTest, MinimiseButtonOnlyAsksTheOwner)
{
    MessageRecorder owner;
    const HWND control = MakeCloseControl(owner);
    Click(control, 12, 12);
    ASSERT_TRUE(RunUntil([] { return Received(WM_CLIENT_MINIMIZE); }));
    EXPECT_FALSE(Received(WM_CLIENT_CLOSE_ALL));
    EXPECT_TRUE(IsWindow(control));
}

// Alt+F4 on the control: hidden at once, closed a little later, and the client ends.
TEST_F(ClientWindowsTest, SystemCloseHidesThenClosesAndQuits)
{
    MessageRecorder owner;
    const HWND control = MakeCloseControl(owner);
    // Sent synchronously, so right after the call the window is already hidden but not yet
    // destroyed.
    SendMessageW(control, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(control));
    EXPECT_FALSE(IsWindowVisible(control));
    RunUntil([] { return false; }, 2000);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(control));
}

// Closed by the sign-in window for any other reason (the game starts): the client goes on.
TEST_F(ClientWindowsTest, ClosedByItsOwnerTheControlLeavesTheClientRunning)
{
    MessageRecorder owner;
    const HWND control = MakeCloseControl(owner);
    // The same WM_CLOSE with IDOK as in the first test, but with no close click before it, so the
    // window must go without posting a quit.
    PostMessageW(control, WM_CLOSE, IDOK, 0);
    EXPECT_TRUE(RunUntil([control] { return !IsWindow(control); }));
    // Keeps pumping after the window is gone to catch a WM_QUIT that might come late.
    RunUntil([] { return false; }, 300);
    EXPECT_FALSE(quit);
}

TEST_F(ClientWindowsTest, DoubleClickOnTheControlDoesNothing)
{
    MessageRecorder owner;
    const HWND control = MakeCloseControl(owner);
    RECT before = {};
    GetWindowRect(control, &before);
    EXPECT_EQ(0, SendMessageW(control, WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
    // Gives any move or zoom that the double-click might have posted time to run before the
    // rectangles are compared.
    RunUntil([] { return false; }, 200);
    RECT after = {};
    GetWindowRect(control, &after);
    EXPECT_FALSE(IsZoomed(control));
    EXPECT_TRUE(EqualRect(&before, &after));
    // Nothing of WM_USER or above reached the owner, so neither close nor minimise was asked for.
    EXPECT_TRUE(MessageRecorder::Received().empty());
}

TEST_F(ClientWindowsTest, ReadyMessageSetsTheFlagAndReachesTheHook)
{
    std::vector<RecordingWindow::Seen> seen;
    auto* window = new RecordingWindow;
    window->seen = &seen;
    ASSERT_NE(nullptr, window->Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 0, 0));
    EXPECT_FALSE(window->IsReady());
    SendMessageW(window->GetHWND(), WM_CLIENT_READY, 1001, 0);
    EXPECT_TRUE(window->IsReady());
    // Exactly one application message reached the hook, so the ready message was handled once and
    // nothing else was posted.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(WM_CLIENT_READY, seen[0].message);
    DestroyWindow(window->GetHWND());
}

// Only the close timer closes the window; other timers leave it alone.
TEST_F(ClientWindowsTest, HideAndCloseWaitsForItsOwnTimer)
{
    std::vector<RecordingWindow::Seen> seen;
    auto* window = new RecordingWindow;
    window->seen = &seen;
    const HWND handle = window->Create(nullptr, L"test", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
    ASSERT_NE(nullptr, handle);
    // A foreign timer id firing every 10 ms for 300 ms; the window must survive all of those
    // ticks.
    SetTimer(handle, 7, 10, nullptr);
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(IsWindow(handle));
    KillTimer(handle, 7);

    // Hides at once and closes only when its own timer fires during the pump below.
    window->HideAndClose();
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_TRUE(RunUntil([handle] { return !IsWindow(handle); }, 3000));
}

// A page address that is not a service page reaches the hook as a copy once the window is ready;
// before that it is only freed.
TEST_F(ClientWindowsTest, OtherAddressesGoToTheHookOnlyWhenReady)
{
    std::vector<RecordingWindow::Seen> seen;
    auto* window = new RecordingWindow;
    window->seen = &seen;
    const HWND handle = window->Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 0, 0);
    ASSERT_NE(nullptr, handle);
    // The heap string is handed to the window. It arrives before WM_CLIENT_READY, so it must not
    // reach the hook.
    SendMessageW(handle, WM_CLIENT_OPEN_SERVICE_URL, reinterpret_cast<WPARAM>(new std::string("https://x.test/a")), 0);
    EXPECT_TRUE(seen.empty());
    SendMessageW(handle, WM_CLIENT_READY, 1001, 0);
    SendMessageW(handle, WM_CLIENT_OPEN_SERVICE_URL, reinterpret_cast<WPARAM>(new std::string("https://x.test/b")), 0);
    // The two entries are the ready message and the second address.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(WM_CLIENT_OPEN_SERVICE_URL, seen[1].message);
    EXPECT_EQ("https://x.test/b", seen[1].text);
    DestroyWindow(handle);
}

}  // namespace
