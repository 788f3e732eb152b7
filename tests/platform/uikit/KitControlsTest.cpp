// The controls: progress, tab layouts, floating positions, controls made in code or by a registered
// tag, tooltips, the caption buttons and a notification map.
#include "UiKitFixture.h"

#include "LauncherResources.h"

#include <commctrl.h>

namespace {

TEST_F(UiKitTest, ProgressClampsToItsRange)
{
    CProgressUI p;
    p.SetMinValue(0);
    p.SetMaxValue(100);
    p.SetValue(150);
    EXPECT_EQ(p.GetValue(), 100);
    p.SetValue(-5);
    EXPECT_EQ(p.GetValue(), 0);
    p.SetValue(60);
    p.SetMaxValue(50);
    EXPECT_EQ(p.GetValue(), 50);
    p.SetMinValue(10);
    p.SetValue(0);
    EXPECT_EQ(p.GetValue(), 10);
    p.SetAttribute(L"value", L"1000");
    EXPECT_EQ(p.GetValue(), 50);
}

TEST_F(UiKitTest, TabLayoutSelectsOnePage)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    auto* tabs = static_cast<CTabLayoutUI*>(w->PM().FindControl(L"tabs")->GetInterface(L"TabLayout"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetCurSel(), 1);  // selectedid="1"
    EXPECT_FALSE(w->PM().FindControl(L"page0")->IsVisible());
    EXPECT_TRUE(w->PM().FindControl(L"page1")->IsVisible());
    EXPECT_TRUE(tabs->SelectItem(0));
    EXPECT_TRUE(w->PM().FindControl(L"page0")->IsVisible());
    EXPECT_FALSE(w->PM().FindControl(L"page1")->IsVisible());
    EXPECT_EQ(w->Count(L"tabselect"), 1);
    EXPECT_FALSE(tabs->SelectItem(5));
    EXPECT_TRUE(tabs->SelectItem(1, false));  // shown without a notification
    EXPECT_TRUE(w->PM().FindControl(L"page1")->IsVisible());
    EXPECT_EQ(w->Count(L"tabselect"), 1);
}

TEST_F(UiKitTest, SetPosOfAFloatControlStaysThroughLayouts)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    CControlUI* f = w->PM().FindControl(L"btnFloat");
    w->PM().UpdateLayout();
    EXPECT_EQ(f->GetPos().left, 300);
    EXPECT_EQ(f->GetPos().top, 250);
    f->SetPos(RECT{20, 200, 100, 240});
    w->PM().GetRoot()->NeedUpdate();
    ::SetWindowPos(w->GetHWND(), nullptr, 0, 0, 420, 310, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    w->PM().UpdateLayout();
    EXPECT_EQ(f->GetPos().left, 20);
    EXPECT_EQ(f->GetPos().top, 200);
    EXPECT_EQ(f->GetWidth(), 80);
    EXPECT_EQ(f->GetHeight(), 40);
}

TEST_F(UiKitTest, ControlsMadeInCodeJoinTheTree)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    auto* body = static_cast<IContainerUI*>(w->PM().FindControl(L"body")->GetInterface(L"IContainer"));
    ASSERT_NE(body, nullptr);
    auto* b = new CButtonUI;
    b->SetName(L"added");
    b->SetFloat(true);
    b->SetFixedXY(SIZE{5, 5});
    b->SetFixedWidth(20);
    b->SetFixedHeight(20);
    b->SetToolTip(L"tip");
    b->SetAttribute(L"bkcolor", L"#FF123456");
    EXPECT_TRUE(body->Add(b));
    EXPECT_EQ(w->PM().FindControl(L"added"), b);
    EXPECT_EQ(b->GetManager(), &w->PM());
    EXPECT_EQ(b->GetBkColor(), 0xFF123456u);
    EXPECT_EQ(b->GetToolTip(), L"tip");
    w->PostClick(L"added");
    ASSERT_TRUE(PumpUntil([&] { return !w->clicks.empty(); }));
    EXPECT_EQ(w->clicks[0], L"added");
    EXPECT_TRUE(body->Remove(b));
    EXPECT_EQ(w->PM().FindControl(L"added"), nullptr);
    Pump(50);
}

TEST_F(UiKitTest, RegisteredControlIsMadeByItsTag)
{
    CControlFactory::RegisterControl(L"WebBrowser", []() -> CControlUI* { return new FakeBrowserUI; });
    TestWindow* w = Make(L"pay.xml", IDR_LAUNCHER_SKIN);
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    auto* b = dynamic_cast<FakeBrowserUI*>(w->PM().FindControl(L"browser"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->delayCreate, L"false");
    EXPECT_TRUE(b->initedWithWindow);
    CControlFactory::UnregisterControl(L"WebBrowser");
    TestWindow* w2 = Make(L"pay.xml", IDR_LAUNCHER_SKIN);
    EXPECT_EQ(w2->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"unknown control <WebBrowser>")) << LogText();
}

TEST_F(UiKitTest, HoverShowsTheToolTip)
{
    TestWindow* w = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(w->GetHWND(), nullptr);
    POINT pt = w->Center(L"closebtn");
    ::SendMessageW(w->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(w->GetHWND(), WM_MOUSEHOVER, 0, MAKELPARAM(pt.x, pt.y));
    HWND tip = w->PM().GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    wchar_t text[80] = {};
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = w->GetHWND();
    ti.uId = reinterpret_cast<UINT_PTR>(w->GetHWND());
    ti.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, L"Close the window");
    // A button without a tooltip hides it.
    POINT ok = w->Center(L"btnOk");
    ::SendMessageW(w->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(ok.x, ok.y));
    ::SendMessageW(w->GetHWND(), WM_MOUSEHOVER, 0, MAKELPARAM(ok.x, ok.y));
    Pump(50);
    EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(UiKitTest, MaxAndRestoreButtonsFollowTheWindowState)
{
    TestWindow* w = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(w->GetHWND(), nullptr);
    w->PostClick(L"maxbtn");
    ASSERT_TRUE(PumpUntil([&] { return ::IsZoomed(w->GetHWND()) != FALSE; })) << LogText();
    EXPECT_FALSE(w->PM().FindControl(L"maxbtn")->IsVisible());
    EXPECT_TRUE(w->PM().FindControl(L"restorebtn")->IsVisible());
    w->PostClick(L"restorebtn");
    ASSERT_TRUE(PumpUntil([&] { return !::IsZoomed(w->GetHWND()); }));
    EXPECT_TRUE(w->PM().FindControl(L"maxbtn")->IsVisible());
    EXPECT_FALSE(w->PM().FindControl(L"restorebtn")->IsVisible());
}

// A window with a notification map, as the programs' windows declare theirs.
class MappedWindow : public WindowImplBase {
public:
    LPCTSTR GetWindowClassName() const override { return L"UIKitMappedWnd"; }
    CDuiString GetSkinFile() override { return L"main.xml"; }
    UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCEW(200); }
    void OnMappedClick(TNotifyUI& msg) { mapped.push_back(msg.pSender->GetName().GetData()); }
    void OnTab(TNotifyUI&) { ++tabs; }
    void OnClick(TNotifyUI&) override { ++plainClicks; }
    CPaintManagerUI& PM() { return m_PaintManager; }
    std::vector<std::wstring> mapped;
    int tabs = 0;
    int plainClicks = 0;
    DUI_DECLARE_MESSAGE_MAP()
};

DUI_BEGIN_MESSAGE_MAP(MappedWindow, WindowImplBase)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, MappedWindow::OnMappedClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_TABSELECT, MappedWindow::OnTab)
DUI_END_MESSAGE_MAP()

// A window derived from a mapped one: its own map takes the click, its base's the tab selection.
class MappedChild : public MappedWindow {
public:
    void OnChildClick(TNotifyUI&) { ++childClicks; }
    int childClicks = 0;

    DUI_DECLARE_MESSAGE_MAP()
};

DUI_BEGIN_MESSAGE_MAP(MappedChild, MappedWindow)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, MappedChild::OnChildClick)
DUI_END_MESSAGE_MAP()

TEST_F(UiKitTest, NotificationMapRoutesByType)
{
    MappedWindow w;
    ASSERT_NE(w.Create(nullptr, L"mapped", WS_POPUP, 0, 0, 0, 0, 0), nullptr) << LogText();
    static_cast<CButtonUI*>(w.PM().FindControl(L"btnOk"))->Activate();
    static_cast<CTabLayoutUI*>(w.PM().FindControl(L"tabs"))->SelectItem(0);
    ASSERT_EQ(w.mapped.size(), 1u);
    EXPECT_EQ(w.mapped[0], L"btnOk");
    EXPECT_EQ(w.tabs, 1);
    EXPECT_EQ(w.plainClicks, 0);  // the map took the click
    ::DestroyWindow(w.GetHWND());
}

TEST_F(UiKitTest, NotificationMapAsksTheBaseClassMapForWhatItDoesNotName)
{
    MappedChild w;
    ASSERT_NE(w.Create(nullptr, L"mapped child", WS_POPUP, 0, 0, 0, 0, 0), nullptr) << LogText();
    static_cast<CButtonUI*>(w.PM().FindControl(L"btnOk"))->Activate();
    static_cast<CTabLayoutUI*>(w.PM().FindControl(L"tabs"))->SelectItem(0);
    EXPECT_EQ(w.childClicks, 1);
    EXPECT_TRUE(w.mapped.empty()) << "the child's own map names the click";
    EXPECT_EQ(w.tabs, 1) << "the base's map names the tab selection";
    EXPECT_EQ(w.plainClicks, 0);
    ::DestroyWindow(w.GetHWND());
}

}  // namespace
