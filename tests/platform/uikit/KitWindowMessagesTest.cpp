// The kit's windows and their messages: a window from a zipped layout, its initialisation, clicks,
// closing, the order of message handlers and hit testing.
#include "UiKitFixture.h"

namespace {

TEST_F(UiKitTest, WindowFromZippedLayoutFindsControlsByName)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    EXPECT_EQ(w->initCalls, 1);
    EXPECT_TRUE(w->initFoundOk);  // InitWindow runs after the layout is built
    EXPECT_EQ(w->initSize.cx, 400);
    EXPECT_EQ(w->initSize.cy, 300);
    RECT rc = {};
    ::GetClientRect(w->GetHWND(), &rc);
    EXPECT_EQ(rc.right, 400);  // WM_NCCALCSIZE: the whole window is client area
    EXPECT_EQ(rc.bottom, 300);
    CControlUI* ok = w->PM().FindControl(L"btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->GetClass(), L"ButtonUI");
    EXPECT_NE(ok->GetInterface(L"Button"), nullptr);
    EXPECT_EQ(ok->GetText(), L"OK");
    EXPECT_EQ(w->PM().FindControl(L"nothing"), nullptr);
    // Two controls of one name: the later one in the layout.
    CControlUI* dup = w->PM().FindControl(L"dup");
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->GetText(), L"second");
    auto* progress = static_cast<CProgressUI*>(w->PM().FindControl(L"progress")->GetInterface(L"Progress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetValue(), 25);
    // Layout: the body's children one below the other, inside its inset.
    w->PM().UpdateLayout();
    EXPECT_EQ(ok->GetPos().left, 10);
    EXPECT_EQ(ok->GetPos().top, 75);
    EXPECT_EQ(ok->GetWidth(), 80);
    EXPECT_EQ(ok->GetHeight(), 30);
    EXPECT_EQ(progress->GetPos().top, 110);
    EXPECT_EQ(progress->GetWidth(), 380);
}

TEST_F(UiKitTest, WindowInitArrivesOnceWithoutPainting)
{
    TestWindow* w = Make();  // never shown: no WM_PAINT is needed
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    EXPECT_EQ(w->Count(L"windowinit"), 0);  // not inside Create
    ASSERT_TRUE(PumpUntil([&] { return w->Count(L"windowinit") > 0; }));
    w->ShowWindow(true, false);
    ::UpdateWindow(w->GetHWND());
    w->PM().NeedUpdate();
    Pump(200);
    EXPECT_EQ(w->Count(L"windowinit"), 1);
}

TEST_F(UiKitTest, PostedClickReachesNotifyAsClick)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    w->PostClick(L"btnOk");
    ASSERT_TRUE(PumpUntil([&] { return !w->clicks.empty(); })) << LogText();
    EXPECT_EQ(w->clicks[0], L"btnOk");
    EXPECT_EQ(w->Count(L"click"), 1);
    // A press on one button released over another is no click.
    POINT a = w->Center(L"btnOk"), b = w->Center(L"progress");
    ::PostMessageW(w->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    ::PostMessageW(w->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    Pump(100);
    EXPECT_EQ(w->Count(L"click"), 1);
    // Activate() sends "click" too.
    static_cast<CButtonUI*>(w->PM().FindControl(L"btnFloat"))->Activate();
    EXPECT_EQ(w->clicks.back(), L"btnFloat");
}

TEST_F(UiKitTest, CloseButtonOfTheKitClosesWithIdOk)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    w->PostClick(L"closebtn");
    ASSERT_TRUE(PumpUntil([&] { return w->finalCalled; })) << LogText();
    ASSERT_EQ(w->closeParams.size(), 1u);
    EXPECT_EQ(w->closeParams[0], static_cast<WPARAM>(IDOK));
}

TEST_F(UiKitTest, ClosePostsWmCloseWithItsCodeAndDestroys)
{
    TestWindow* w = Make();
    HWND h = w->GetHWND();
    ASSERT_NE(h, nullptr) << LogText();
    w->Close(7);
    EXPECT_TRUE(::IsWindow(h));  // posted, not sent
    ASSERT_TRUE(PumpUntil([&] { return w->finalCalled; }));
    ASSERT_EQ(w->closeParams.size(), 1u);
    EXPECT_EQ(w->closeParams[0], 7u);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(w->GetHWND(), nullptr);
}

TEST_F(UiKitTest, SysCloseBecomesASentWmClose)
{
    TestWindow* w = Make();
    HWND h = w->GetHWND();
    ASSERT_NE(h, nullptr);
    ::SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(h));  // sent at once, destroyed at once
    ASSERT_EQ(w->closeParams.size(), 1u);
    EXPECT_EQ(w->closeParams[0], 0u);
}

// The icons are the system's shared ones: every window gets the same two handles, none made for it
// alone and left behind when it goes.
TEST_F(UiKitTest, SetIconGivesEveryWindowTheSameSharedIcons)
{
    TestWindow* first = Make();
    TestWindow* second = Make();
    ASSERT_NE(first->GetHWND(), nullptr) << LogText();
    ASSERT_NE(second->GetHWND(), nullptr) << LogText();
    first->SetIcon(IDI_TEST_ICON);
    second->SetIcon(IDI_TEST_ICON);
    for (const WPARAM kind : {ICON_BIG, ICON_SMALL}) {
        const LRESULT icon = ::SendMessageW(first->GetHWND(), WM_GETICON, kind, 0);
        ASSERT_NE(0, icon) << "kind " << kind;
        EXPECT_EQ(icon, ::SendMessageW(second->GetHWND(), WM_GETICON, kind, 0)) << "kind " << kind;
    }
}

TEST_F(UiKitTest, HandleCustomMessageComesBeforeThePaintManager)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    OrderFilter filter(&w->order);
    w->PM().AddMessageFilter(&filter);
    ::SendMessageW(w->GetHWND(), WM_APP + 1, 0, 0);
    ASSERT_EQ(w->order.size(), 2u);
    EXPECT_EQ(w->order[0], L"custom");
    EXPECT_EQ(w->order[1], L"manager");
    EXPECT_FALSE(w->customEnteredHandled[0]);  // entered with bHandled false
    w->order.clear();
    EXPECT_EQ(::SendMessageW(w->GetHWND(), WM_APP + 2, 0, 0), 42);  // handled there: the manager never sees it
    ASSERT_EQ(w->order.size(), 1u);
    EXPECT_EQ(w->order[0], L"custom");
    w->PM().RemoveMessageFilter(&filter);
}

TEST_F(UiKitTest, HitTestCaptionButtonsAndSizeBox)
{
    TestWindow* w = Make();
    HWND h = w->GetHWND();
    ASSERT_NE(h, nullptr);
    auto hit = [&](int x, int y) {
        POINT pt = {x, y};
        ::ClientToScreen(h, &pt);
        return ::SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    };
    EXPECT_EQ(hit(100, 20), HTCAPTION);  // the title label in the caption area
    POINT close = w->Center(L"closebtn");
    EXPECT_EQ(hit(close.x, close.y), HTCLIENT);  // a button in the caption area
    POINT ok = w->Center(L"btnOk");
    EXPECT_EQ(hit(ok.x, ok.y), HTCLIENT);  // below the caption area
    EXPECT_EQ(hit(1, 150), HTLEFT);
    EXPECT_EQ(hit(398, 150), HTRIGHT);
    EXPECT_EQ(hit(1, 1), HTTOPLEFT);
    EXPECT_EQ(hit(200, 298), HTBOTTOM);
}

}  // namespace
