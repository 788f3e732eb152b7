// Modal boxes: the owner disabled while the box runs, the box's return value, WM_QUIT passed on, a box
// on another thread.
#include "UiKitFixture.h"

#include <atomic>
#include <thread>

namespace {

TEST_F(UiKitTest, ShowModalDisablesTheOwnerUntilTheBoxCloses)
{
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(owner->GetHWND(), nullptr);
    TestWindow* box = Make(L"modal.xml", IDR_TEST_SKIN, owner->GetHWND(), WS_POPUP);
    ASSERT_NE(box->GetHWND(), nullptr) << LogText();
    HWND boxHwnd = box->GetHWND();
    bool ownerEnabledDuringModal = true;
    box->onClick = [&](TNotifyUI& msg) {
        ownerEnabledDuringModal = ::IsWindowEnabled(owner->GetHWND()) != FALSE;
        if (msg.pSender->GetName() == L"btnOk")
            box->Close(5);
    };
    box->CenterWindow();
    box->PostClick(L"btnOk");
    UINT result = box->ShowModal();
    EXPECT_EQ(result, 5u);
    EXPECT_FALSE(ownerEnabledDuringModal);
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
    EXPECT_FALSE(::IsWindow(boxHwnd));
    EXPECT_EQ(owner->RecordedModalChild(), boxHwnd);  // the owner got 1624 with the box
    EXPECT_EQ(owner->GetModalChild(), nullptr);       // gone now
}

TEST_F(UiKitTest, ShowModalClosedBySystemCommandReturnsZero)
{
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    TestWindow* box = Make(L"modal.xml", IDR_TEST_SKIN, owner->GetHWND(), WS_POPUP);
    ASSERT_NE(box->GetHWND(), nullptr);
    ::PostMessageW(box->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(box->ShowModal(), 0u);
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
}

TEST_F(UiKitTest, ShowModalPassesWmQuitOn)
{
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    TestWindow* box = Make(L"modal.xml", IDR_TEST_SKIN, owner->GetHWND(), WS_POPUP);
    ASSERT_NE(box->GetHWND(), nullptr);
    ::PostQuitMessage(3);
    box->ShowModal();
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(UiKitTest, ShowModalOnAnotherThread)
{
    // The launcher's pay window lives on its WebSocket thread, with its own modal loop.
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    HWND ownerHwnd = owner->GetHWND();
    std::atomic<UINT> result{99};
    std::atomic<bool> created{false}, done{false};
    std::thread t([&] {
        TestWindow box(L"modal.xml", IDR_TEST_SKIN);
        created = box.Create(ownerHwnd, L"pay", WS_POPUP, 0, 0, 0, 0, 0) != nullptr;
        if (created) {
            box.onClick = [&](TNotifyUI&) { box.Close(1); };
            box.PostClick(L"btnOk");
            result = box.ShowModal();
        }
        done = true;
    });
    // The owner's thread keeps serving its messages meanwhile (the box sends it 1624).
    PumpUntil([&] { return done.load(); }, 5000);
    t.join();
    EXPECT_TRUE(created);
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(owner->RecordedModalChild() != nullptr, true);
    EXPECT_TRUE(::IsWindowEnabled(ownerHwnd));
}

}  // namespace
