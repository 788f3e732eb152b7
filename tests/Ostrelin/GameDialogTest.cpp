// The framed game window in this process. No browser engine runs here, so its child browser window
// stays without a browser; the title bar and the child's place are the window's own work.
#include "ClientMessages.h"
#include "PaintManagerOf.h"
#include "GameDialog.h"

#include "LoopScript.h"
#include "ModalScript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace DuiLib;

namespace {

struct ChildSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND candidate, LPARAM data)
{
    auto* s = reinterpret_cast<ChildSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(candidate, name, 64);
    if (GetWindow(candidate, GW_OWNER) == s->owner && std::wstring(name) == L"MainWndClass") {
        s->found = candidate;
        return FALSE;
    }
    return TRUE;
}

struct TextSearch {
    const std::wstring* text;
    bool found;
};

BOOL CALLBACK FindText(HWND control, LPARAM data)
{
    auto* search = reinterpret_cast<TextSearch*>(data);
    wchar_t shown[64] = {};
    GetWindowTextW(control, shown, 64);
    search->found = search->found || *search->text == shown;
    return !search->found;
}

// True when a control of the box shows `text`.
bool BoxSays(HWND box, const std::wstring& text)
{
    TextSearch search = {&text, false};
    EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class GameDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        game = new GameDialog("http://127.0.0.1:1/game/web.html");
        window = game->Create(nullptr, L"Vemoland", WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x100, 0, 0, 0, 0, 0);
        ASSERT_NE(nullptr, window);
        game->ShowWindow(true, true);
    }

    void TearDown() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
    }

    CControlUI* Control(const wchar_t* name) { return PaintManagerOf(game)->FindControl(name); }

    // The child browser window: owned by the game window, of the browser window's class.
    HWND Child() const
    {
        ChildSearch search = {window, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), MatchChild, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Runs this thread's messages until `done`, noting a quit message; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs)
    {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (!done()) {
            const ULONGLONG now = GetTickCount64();
            if (now >= end)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    quit = true;
                else
                    DispatchMessageW(&message);
            }
        }
        return true;
    }

    GameDialog* game = nullptr;
    HWND window = nullptr;
    bool quit = false;
};

TEST_F(GameDialogTest, TitleBarButtonsFollowTheRightEdge)
{
    SetWindowPos(window, nullptr, 0, 0, 1366, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    const struct {
        const wchar_t* name;
        RECT pos;
    } buttons[] = {
        {L"btnClose", {1340, 0, 1366, 23}},
        {L"btnRestore", {1314, 0, 1340, 23}},
        {L"btnMax", {1314, 0, 1340, 23}},
        {L"btnMin", {1288, 0, 1314, 23}},
    };
    for (const auto& button : buttons) {
        ASSERT_NE(nullptr, Control(button.name)) << button.name;
        const RECT pos = Control(button.name)->GetPos();
        EXPECT_TRUE(EqualRect(&pos, &button.pos)) << button.name << " at " << pos.left << "," << pos.right;
    }
    EXPECT_TRUE(Control(L"btnMax")->IsVisible());
    EXPECT_FALSE(Control(L"btnRestore")->IsVisible());
    EXPECT_STREQ(L"Vemoland", Control(L"labelName")->GetText().GetData());
}

TEST_F(GameDialogTest, MaximiseAndDoubleClickSwapTheButtons)
{
    game->Maximize();
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(Control(L"btnRestore")->IsVisible());
    EXPECT_FALSE(Control(L"btnMax")->IsVisible());

    EXPECT_EQ(0, SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_FALSE(Control(L"btnRestore")->IsVisible());
    EXPECT_TRUE(Control(L"btnMax")->IsVisible());

    EXPECT_EQ(0, SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
    EXPECT_TRUE(IsZoomed(window));
}

TEST_F(GameDialogTest, ChildBrowserFollowsTwentyThreePixelsBelowTheTop)
{
    const HWND child = Child();
    ASSERT_NE(nullptr, child);
    // Hidden until its page has loaded.
    EXPECT_FALSE(IsWindowVisible(child));
    for (const RECT& place : {RECT{100, 50, 900, 650}, RECT{30, 100, 930, 700}}) {
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RECT childRect = {};
        GetWindowRect(child, &childRect);
        const RECT expected = {place.left, place.top + 23, place.right, place.bottom};
        EXPECT_TRUE(EqualRect(&expected, &childRect))
            << childRect.left << "," << childRect.top << "," << childRect.right << "," << childRect.bottom;
    }
}

TEST_F(GameDialogTest, ChildReadyMessageMakesTheWindowReady)
{
    EXPECT_FALSE(game->IsReady());
    SendMessageW(window, WM_CLIENT_READY, 1001, 0);
    EXPECT_TRUE(game->IsReady());
}

// Alt+F4 asks nothing: the window hides, closes shortly after and ends the program.
TEST_F(GameDialogTest, SystemCloseEndsWithoutAQuestion)
{
    const HWND child = Child();
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(RunUntil([this] { return !IsWindow(window); }, 5000));
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(child));
}

// The title bar's close button asks first: Cancel keeps the game, OK closes it and ends the program.
TEST_F(GameDialogTest, TheCloseButtonAsksBeforeItCloses)
{
    SetWindowPos(window, nullptr, 0, 0, 1366, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT button = Control(L"btnClose")->GetPos();
    const struct {
        const char* name;
        WPARAM answer;
        bool closes;
    } answers[] = {{"Cancel", IDCANCEL, false}, {"OK", IDOK, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        bool asked = false;
        ModalScript script(L"#32770", {[&](HWND box) {
                               asked = BoxSays(box, L"是否要关闭游戏？");
                               PostMessageW(box, WM_COMMAND, a.answer, 0);
                           }});
        ClickAt(window, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        // Once asked, the click has been answered when the thread's messages have run.
        ASSERT_TRUE(RunUntil([&] { return asked; }, 10000)) << "no question";
        EXPECT_EQ(!a.closes, IsWindowVisible(window) != FALSE);
        if (a.closes) {
            EXPECT_TRUE(RunUntil([this] { return !IsWindow(window); }, 5000));
            EXPECT_TRUE(quit);
        }
    }
}

// A close that comes while the close button's question is open waits for the answer: the window
// stands under the question until the player has answered, and closes after it whatever the answer.
TEST_F(GameDialogTest, ACloseDuringTheQuestionWaitsForTheAnswer)
{
    SetWindowPos(window, nullptr, 0, 0, 1366, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT button = Control(L"btnClose")->GetPos();
    bool windowUnderTheAnswer = false;
    LoopScript script({
        LoopScript::WhenMade(L"#32770",
                             [this](HWND question) {
                                 PostMessageW(window, WM_CLOSE, 0, 0);
                                 PostMessageW(question, WM_COMMAND, IDCANCEL, 0);
                             }),
        LoopScript::WhenTaken(nullptr, WM_COMMAND, [&](HWND) { windowUnderTheAnswer = IsWindow(window) != FALSE; }),
    });
    ASSERT_TRUE(script.Hooked());
    ClickAt(window, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    EXPECT_TRUE(RunUntil([this] { return !IsWindow(window); }, 10000));
    EXPECT_EQ(0u, script.Left()) << "the answer never came to the question";
    EXPECT_TRUE(windowUnderTheAnswer);
    EXPECT_TRUE(quit);
}

}  // namespace
