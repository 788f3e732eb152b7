// The loader's message box, run modally in this process and driven by posted messages.
#include "CustomMsgBox.h"
#include "PaintManagerOf.h"

#include "ModalScript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace DuiLib;

namespace {

// The window below the box: records every WM_CLOSE (with its wParam) instead of closing.
class Owner {
public:
    Owner()
    {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Owner::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MsgBoxTestOwner";
        RegisterClassExW(&windowClass);
        handle = CreateWindowExW(0, L"MsgBoxTestOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Closes is shared by every Owner, so each fixture starts from an empty record.
        Closes().clear();
    }
    ~Owner() { DestroyWindow(handle); }

    static std::vector<WPARAM>& Closes()
    {
        // It is a function-local static because the static window procedure has no Owner to reach.
        static std::vector<WPARAM> closes;
        return closes;
    }

    HWND handle = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CLOSE) {
            Closes().push_back(wParam);
            // Returning 0 without calling DefWindowProcW keeps the owner window alive, so the
            // tests can read its state after the box is gone.
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// Centres of the buttons in the box's 440 x 260 layout.
const POINT kOk = {220, 224};
// Near the top-right corner: 20 pixels in from the right and top edges of the 440-pixel-wide box.
const POINT kClose = {420, 20};

// What the owner received once its pending messages have been handled.
std::vector<WPARAM> OwnerClosesAfterwards()
{
    MSG msg;
    // Drains the thread's queue so any WM_CLOSE posted to the owner reaches Procedure before the
    // record is read.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return Owner::Closes();
}

class CustomMsgBoxTest : public testing::Test {
protected:
    // Gives the kit this executable's instance before any box is shown.
    void SetUp() override { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    Owner owner;
};

}  // namespace

TEST_F(CustomMsgBoxTest, ButtonsGiveTheirResultAndCloseTheOwner)
{
    const struct {
        const char* name;
        POINT at;
        UINT result;
    } cases[] = {{"OK", kOk, IDOK}, {"close button", kClose, IDCLOSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case because both cases share the one static record.
        Owner::Closes().clear();
        ModalScript script(L"CustomMsgBoxClass", {[&](HWND box) { ClickAt(box, c.at.x, c.at.y); }});
        // ShowMsgBox returns once the click has ended the modal box, with the clicked button's
        // result.
        EXPECT_EQ(c.result, ShowMsgBox(owner.handle, L"网络异常"));
        EXPECT_FALSE(FindWindowW(L"CustomMsgBoxClass", nullptr));
        EXPECT_TRUE(IsWindowEnabled(owner.handle));
        // Either button also gives the owner exactly one WM_CLOSE, with wParam 0.
        EXPECT_EQ(std::vector<WPARAM>{0}, OwnerClosesAfterwards());
    }
}

TEST_F(CustomMsgBoxTest, SystemCloseGivesNoResultAndLeavesTheOwnerOpen)
{
    // The caption double-click must not maximise the box. The system close then ends it with
    // result 0 and sends no WM_CLOSE to the owner.
    ModalScript script(L"CustomMsgBoxClass", {[](HWND box) { PostMessageW(box, WM_NCLBUTTONDBLCLK, HTCAPTION, 0); },
                                              [](HWND box) {
                                                  EXPECT_FALSE(IsZoomed(box));
                                                  PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                                              }});
    EXPECT_EQ(0u, ShowMsgBox(owner.handle, L"释放文件出错"));
    EXPECT_TRUE(OwnerClosesAfterwards().empty());
}

TEST_F(CustomMsgBoxTest, TextGoesToTheMessageLineAndTheTitleStays)
{
    std::wstring line;
    std::wstring parentOfLine;
    ModalScript script(L"CustomMsgBoxClass", {[&](HWND box) {
                           // The box's window object is read from GWLP_USERDATA to reach its paint
                           // manager.
                           auto* window = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(box, GWLP_USERDATA));
                           auto* manager = PaintManagerOf(static_cast<WindowImplBase*>(window));
                           CControlUI* label = manager->FindControl(L"labelTip");
                           line = label->GetText().GetData();
                           // The text lands in labelTip inside verOnlyTip rather than in a title
                           // control.
                           parentOfLine = label->GetParent()->GetName().GetData();
                           PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                       }});
    ShowMsgBox(owner.handle, L"网络异常");
    EXPECT_EQ(L"网络异常", line);
    EXPECT_EQ(L"verOnlyTip", parentOfLine);
}

TEST_F(CustomMsgBoxTest, QuitWhileOpenEndsTheBoxAndReachesTheOuterLoop)
{
    // A quit posted during the modal loop ends the box with 0. Its code 7 must still be queued
    // afterwards for the outer loop.
    ModalScript script(L"CustomMsgBoxClass", {[](HWND) { PostQuitMessage(7); }});
    EXPECT_EQ(0u, ShowMsgBox(owner.handle, L""));
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    // The owner is re-enabled even on this early exit.
    EXPECT_TRUE(IsWindowEnabled(owner.handle));
}
