// The loader's main window (LoaderWindowFixture.h) and the modal loops it runs: its message boxes,
// the tray menu and the page's drag. Each loop dispatches every message of the thread, the window's
// own close included; the window must outlive the outermost loop and close after it. Freed memory
// is filled (FreedMemoryFill.h), so a window used after its deletion faults here.
#include "FreedMemoryFill.h"

#include "LoaderWindowFixture.h"
#include "LoaderWindowMessages.h"

#include "LoopScript.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

const wchar_t kBoxClass[] = L"CustomMsgBoxClass";
const wchar_t kSystemBoxClass[] = L"#32770";
const wchar_t kMenuClass[] = L"#32768";

class ModalLoopTest : public LoaderWindowTest {};

}  // namespace

// The download box is open when a page's network error opens the system's box over it. That box's
// OK closes the window, but the close comes inside the download box's loop: it waits until the
// player has closed the download box too.
TEST_F(ModalLoopTest, ACloseFromABoxInsideAnotherBoxWaitsForTheOuterBox)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    HWND downloadBox = nullptr;
    bool outerBoxOpenAtTheClose = false;
    LoopScript script({
        LoopScript::WhenMade(kBoxClass, [&](HWND box) { downloadBox = box; }),
        LoopScript::WhenMade(kSystemBoxClass, [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }),
        LoopScript::WhenTaken(handle_, WM_CLOSE,
                              [&](HWND) {
                                  outerBoxOpenAtTheClose = IsWindow(downloadBox) != FALSE;
                                  PostMessageW(downloadBox, WM_SYSCOMMAND, SC_CLOSE, 0);
                              }),
    });
    ASSERT_TRUE(script.Hooked());
    PostAll({Message(UM_DOWNLOAD_DONE, 1, 0), Message(UM_NETWORK_ERROR, 0, 0)});
    EXPECT_EQ(0u, script.Left());
    EXPECT_TRUE(outerBoxOpenAtTheClose);
    EXPECT_FALSE(IsWindow(downloadBox));
    EXPECT_FALSE(IsWindow(handle_));
    EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
}

// A close that comes while the tray menu is open waits for the menu; the window closes after it.
TEST_F(ModalLoopTest, ACloseDuringTheTrayMenuWaitsForTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    LoopScript script({LoopScript::WhenMade(kMenuClass, [this](HWND menu) {
        PostMessageW(handle_, WM_CLOSE, 0, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(menu, WM_KEYUP, VK_ESCAPE, 0);
    })});
    ASSERT_TRUE(script.Hooked());
    Post(UM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    EXPECT_EQ(0u, script.Left());
    EXPECT_FALSE(IsWindow(handle_));
    EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
}

// The page's drag runs the system's move loop; a close inside it waits for the drag to end.
TEST_F(ModalLoopTest, ACloseDuringThePageDragWaitsForTheDrag)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    bool dragging = false;
    LoopScript script({LoopScript::WhenTaken(handle_, WM_CLOSE, [&](HWND) {
        dragging = GetCapture() == handle_;
        PostMessageW(handle_, WM_KEYDOWN, VK_ESCAPE, 0);
    })});
    ASSERT_TRUE(script.Hooked());
    PostAll({Message(UM_PAGE_DRAG), Message(WM_CLOSE)});
    EXPECT_TRUE(dragging) << "the close came inside the move loop";
    EXPECT_FALSE(IsWindow(handle_));
    EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
}

// A window destroyed while its box is open (the box goes with it) is deleted only after the box's
// loop and the handler around it have returned.
TEST_F(ModalLoopTest, AWindowDestroyedUnderItsBoxIsDeletedAfterTheBox)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    LoopScript script({
        LoopScript::WhenMade(kBoxClass, [this](HWND) { PostMessageW(handle_, WM_APP, 0, 0); }),
        LoopScript::WhenTaken(handle_, WM_APP, [this](HWND) { DestroyWindow(handle_); }),
    });
    ASSERT_TRUE(script.Hooked());
    Post(UM_DOWNLOAD_DONE, 1);
    EXPECT_EQ(0u, script.Left());
    EXPECT_FALSE(IsWindow(handle_));
    EXPECT_TRUE(closed_) << "the window object posts the quit message as it goes";
}
