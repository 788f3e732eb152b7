// Tests of the window kit (uikit) under Wine: windows built from zipped layouts in resources, their
// controls, notifications, message dispatch, modal boxes, hit testing, painting and failures.
#include "ClientResources.h"
#include "LauncherResources.h"
#include "LoaderResources.h"
#include "UiKitTestResources.h"

#include <UIlib.h>
#include <gtest/gtest.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace DuiLib;

namespace {

// Lines logged by the kit; CaptureLog fills it, and each fixture's SetUp clears it.
std::vector<std::wstring> g_log;
// This is given to SetUILogHook; only the message text is kept, and the first two arguments are
// dropped.
void CaptureLog(int, const wchar_t*, const wchar_t* text)
{
    g_log.push_back(text);
}

// True when any logged line contains the fragment.
bool LogHas(const std::wstring& part)
{
    for (const auto& l : g_log) {
        if (l.find(part) != std::wstring::npos)
            return true;
    }
    return false;
}

// Each wide character becomes one char by a plain cast, so text outside ASCII does not survive;
// this is used only in failure messages.
std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

// Every logged line, each ending in a newline, for streaming after an assertion.
std::string LogText()
{
    std::string all;
    for (const auto& l : g_log)
        all += Narrow(l) + "\n";
    return all;
}

// Runs the thread's messages until cond holds or the time is up.
bool PumpUntil(const std::function<bool()>& cond, DWORD ms = 3000)
{
    DWORD start = ::GetTickCount();
    MSG msg;
    while (true) {
        // Empties the queue before each check of cond.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the kit's TranslateMessage takes is not translated or dispatched again.
            if (!CPaintManagerUI::TranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (cond && cond())
            return true;
        // Elapsed time comes from unsigned subtraction, which stays right across a tick-count
        // wrap. Without a cond (the case for Pump), this is the only way out, and it returns true.
        if (::GetTickCount() - start > ms)
            return cond ? cond() : true;
        ::Sleep(5);
    }
}
void Pump(DWORD ms)
{
    PumpUntil(nullptr, ms);
}

struct Note {
    std::wstring type;
    std::wstring sender;
};

// The test window builds m_file from the zipped resource m_resId. It records initialisation,
// notifications, clicks, custom messages and close codes for the tests to read.
class TestWindow : public WindowImplBase {
public:
    explicit TestWindow(std::wstring file = L"main.xml", int resId = IDR_TEST_SKIN)
        : m_file(std::move(file)), m_resId(resId)
    {
    }

    LPCTSTR GetWindowClassName() const override { return L"UIKitTestWnd"; }
    CDuiString GetSkinFile() override { return m_file; }
    UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCEW(m_resId); }

    // Runs once the layout is built. It notes whether btnOk can already be found and the window's
    // outer size at that moment, which is 400 by 300 for main.xml.
    void InitWindow() override
    {
        ++initCalls;
        initFoundOk = m_PaintManager.FindControl(L"btnOk") != nullptr;
        RECT rc = {};
        ::GetWindowRect(m_hWnd, &rc);
        initSize = {rc.right - rc.left, rc.bottom - rc.top};
    }
    // Every notification is recorded by type and sender name before the onNotify hook and the base
    // class see it.
    void Notify(TNotifyUI& msg) override
    {
        notes.push_back({msg.sType, msg.pSender ? msg.pSender->GetName() : L""});
        if (onNotify)
            onNotify(msg);
        WindowImplBase::Notify(msg);
    }
    // An onClick hook takes the click in place of the base class; this is how the modal tests
    // close their boxes with their own codes.
    void OnClick(TNotifyUI& msg) override
    {
        clicks.push_back(msg.pSender->GetName());
        if (onClick) {
            onClick(msg);
            return;
        }
        WindowImplBase::OnClick(msg);
    }
    // Called only for classes the kit does not know; without a createControl hook, every such
    // class stays unknown and the build fails.
    CControlUI* CreateControl(LPCTSTR pstrClass) override
    {
        if (createControl)
            return createControl(pstrClass);
        return nullptr;
    }
    // WM_APP+1 is recorded and left unhandled, so the paint manager's filters see it next.
    // WM_APP+2 is marked handled, and SendMessage returns its 42. Messages outside WM_APP to
    // WM_APP+99 return 0 untouched.
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override
    {
        if (uMsg >= WM_APP && uMsg < WM_APP + 100) {
            order.push_back(L"custom");
            customEnteredHandled.push_back(bHandled != FALSE);
            if (uMsg == WM_APP + 2)
                bHandled = TRUE;
            return 42;
        }
        (void)wParam;
        (void)lParam;
        return 0;
    }
    // wParam is the close code: 7 from Close(7), IDOK from the kit's close button, and 0 from
    // SC_CLOSE.
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override
    {
        closeParams.push_back(wParam);
        return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
    }
    // The flag is set after the base class, so a test waiting on it knows the final message has
    // fully run.
    void OnFinalMessage(HWND hWnd) override
    {
        WindowImplBase::OnFinalMessage(hWnd);
        finalCalled = true;
    }

    CPaintManagerUI& PM() { return m_PaintManager; }
    // Returns the protected m_hModalChild. After a box is gone, the modal test expects this to
    // still hold the box while GetModalChild returns null.
    HWND RecordedModalChild() const { return m_hModalChild; }
    // The number of recorded notifications of one type, such as click or windowinit.
    int Count(const std::wstring& type) const
    {
        int n = 0;
        for (const auto& x : notes)
            n += x.type == type;
        return n;
    }
    // Recomputes the layout and gives the control's centre in client coordinates; a missing name
    // gives (0,0).
    POINT Center(LPCTSTR name)
    {
        m_PaintManager.UpdateLayout();
        CControlUI* c = m_PaintManager.FindControl(name);
        RECT rc = c ? c->GetPos() : RECT{0, 0, 0, 0};
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // Posts three messages at the control's centre: a move so the control is hovered, then a press
    // and a release there. Nothing reaches the window until the queue is pumped.
    void PostClick(LPCTSTR name)
    {
        POINT pt = Center(name);
        ::PostMessageW(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        ::PostMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::PostMessageW(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    int initCalls = 0;
    bool initFoundOk = false;
    SIZE initSize = {0, 0};
    bool finalCalled = false;
    std::vector<Note> notes;
    std::vector<std::wstring> clicks;
    std::vector<std::wstring> order;
    std::vector<bool> customEnteredHandled;
    std::vector<WPARAM> closeParams;
    std::function<void(TNotifyUI&)> onNotify;
    std::function<void(TNotifyUI&)> onClick;
    std::function<CControlUI*(LPCTSTR)> createControl;

private:
    std::wstring m_file;
    int m_resId;
};

// Records where the paint manager's message filters stand in the dispatch order.
class OrderFilter : public IMessageFilterUI {
public:
    // Points at the window's order vector, which must outlive the filter's registration.
    explicit OrderFilter(std::vector<std::wstring>* order) : m_order(order) {}
    // Records the message and returns 0 without touching the handled flag, so the message carries
    // on.
    LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool&) override
    {
        if (uMsg >= WM_APP && uMsg < WM_APP + 100)
            m_order->push_back(L"manager");
        return 0;
    }

private:
    std::vector<std::wstring>* m_order;
};

// Each test starts with an empty log and the hook installed; windows made through Make are
// destroyed and deleted afterwards.
class UiKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        SetUILogHook(CaptureLog);
        // Resources are looked up in this executable, where the zipped skins live.
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    }
    void TearDown() override
    {
        // Windows a test has already closed have no valid handle left and are skipped.
        for (TestWindow* w : m_windows) {
            if (w->GetHWND() && ::IsWindow(w->GetHWND()))
                ::DestroyWindow(w->GetHWND());
        }
        // Lets the destroyed windows' remaining messages run before their objects are deleted.
        Pump(20);
        for (TestWindow* w : m_windows)
            delete w;
        m_windows.clear();
        SetUILogHook(nullptr);
    }
    // Creates the window with the given owner and style, with zero size so the skin decides. The
    // object is kept even if Create fails.
    TestWindow* Make(std::wstring file = L"main.xml", int resId = IDR_TEST_SKIN, HWND owner = nullptr,
                     DWORD style = WS_POPUP)
    {
        auto* w = new TestWindow(std::move(file), resId);
        m_windows.push_back(w);
        w->Create(owner, L"uikit test", style, 0, 100, 100, 0, 0);
        return w;
    }
    std::vector<TestWindow*> m_windows;
};

TEST_F(UiKit, WindowFromZippedLayoutFindsControlsByName)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    EXPECT_EQ(w->initCalls, 1);
    EXPECT_TRUE(w->initFoundOk);  // InitWindow runs after the layout is built
    // Create was given no size, so these values come from the skin's 400 by 300.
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
    // FindControl's result is used directly; GetInterface gives null if the control is not a
    // progress bar.
    auto* progress = static_cast<CProgressUI*>(w->PM().FindControl(L"progress")->GetInterface(L"Progress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetValue(), 25);
    // Layout: the body's children one below the other, inside its inset.
    w->PM().UpdateLayout();
    // 10 is the body's inset. The progress bar's 380 is 400 less 10 on each side, and its top at
    // 110 is 5 below btnOk's bottom at 75 + 30 = 105.
    EXPECT_EQ(ok->GetPos().left, 10);
    EXPECT_EQ(ok->GetPos().top, 75);
    EXPECT_EQ(ok->GetWidth(), 80);
    EXPECT_EQ(ok->GetHeight(), 30);
    EXPECT_EQ(progress->GetPos().top, 110);
    EXPECT_EQ(progress->GetWidth(), 380);
}

// windowinit must arrive once, only after Create returns and messages are pumped; showing,
// updating and forcing a layout later must not repeat it.
TEST_F(UiKit, WindowInitArrivesOnceWithoutPainting)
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

TEST_F(UiKit, PostedClickReachesNotifyAsClick)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    w->PostClick(L"btnOk");
    // The posted move, press and release only take effect once they are pumped here.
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

// With no onClick hook, the base class handles closebtn and closes the window with IDOK as the
// code.
TEST_F(UiKit, CloseButtonOfTheKitClosesWithIdOk)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    w->PostClick(L"closebtn");
    ASSERT_TRUE(PumpUntil([&] { return w->finalCalled; })) << LogText();
    ASSERT_EQ(w->closeParams.size(), 1u);
    EXPECT_EQ(w->closeParams[0], static_cast<WPARAM>(IDOK));
}

// Close posts WM_CLOSE carrying its code. The window stays alive until the queue is pumped, and
// after the final message GetHWND is null.
TEST_F(UiKit, ClosePostsWmCloseWithItsCodeAndDestroys)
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

// A sent SC_CLOSE becomes a WM_CLOSE with code 0 inside the same call, so the window is gone when
// SendMessage returns.
TEST_F(UiKit, SysCloseBecomesASentWmClose)
{
    TestWindow* w = Make();
    HWND h = w->GetHWND();
    ASSERT_NE(h, nullptr);
    ::SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(h));  // sent at once, destroyed at once
    ASSERT_EQ(w->closeParams.size(), 1u);
    EXPECT_EQ(w->closeParams[0], 0u);
}

// The window's HandleCustomMessage must run before the paint manager's message filters and start
// with bHandled false. A message it marks handled never reaches the filters.
TEST_F(UiKit, HandleCustomMessageComesBeforeThePaintManager)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    OrderFilter filter(&w->order);
    // The filter is a stack object, so it is removed again before the test ends.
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

// hit takes client coordinates and converts them, because WM_NCHITTEST carries screen coordinates.
TEST_F(UiKit, HitTestCaptionButtonsAndSizeBox)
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
    // Points one or two pixels in from the 400 by 300 window's edges fall in the sizing border:
    // (1,150) on the left, (398,150) on the right, (1,1) at the top-left corner and (200,298) at
    // the bottom.
    EXPECT_EQ(hit(1, 150), HTLEFT);
    EXPECT_EQ(hit(398, 150), HTRIGHT);
    EXPECT_EQ(hit(1, 1), HTTOPLEFT);
    EXPECT_EQ(hit(200, 298), HTBOTTOM);
}

// The click is posted before ShowModal, so it waits in the queue and the modal loop delivers it.
// The hook sees the owner disabled and closes the box with 5, which ShowModal then returns.
TEST_F(UiKit, ShowModalDisablesTheOwnerUntilTheBoxCloses)
{
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(owner->GetHWND(), nullptr);
    // Passing the owner's handle makes the box owned; that owner is the window ShowModal disables.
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
    // Blocks in the box's own message loop until the box closes.
    UINT result = box->ShowModal();
    EXPECT_EQ(result, 5u);
    EXPECT_FALSE(ownerEnabledDuringModal);
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
    EXPECT_FALSE(::IsWindow(boxHwnd));
    EXPECT_EQ(owner->RecordedModalChild(), boxHwnd);  // the owner got 1624 with the box
    EXPECT_EQ(owner->GetModalChild(), nullptr);       // gone now
}

// SC_CLOSE carries no code, so the box's result is 0, and the owner must be enabled again
// afterwards.
TEST_F(UiKit, ShowModalClosedBySystemCommandReturnsZero)
{
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    TestWindow* box = Make(L"modal.xml", IDR_TEST_SKIN, owner->GetHWND(), WS_POPUP);
    ASSERT_NE(box->GetHWND(), nullptr);
    ::PostMessageW(box->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(box->ShowModal(), 0u);
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
}

// A WM_QUIT queued before ShowModal ends the modal loop. Afterwards the owner must be enabled, and
// the quit message with its code 3 must still be in the queue for the outer loop.
TEST_F(UiKit, ShowModalPassesWmQuitOn)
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

TEST_F(UiKit, ShowModalOnAnotherThread)
{
    // The launcher's pay window lives on its WebSocket thread, with its own modal loop.
    TestWindow* owner = Make(L"main.xml", IDR_TEST_SKIN, nullptr, WS_POPUP | WS_VISIBLE);
    HWND ownerHwnd = owner->GetHWND();
    // Starts at 99, so a box that never reached ShowModal shows up as a wrong result.
    std::atomic<UINT> result{99};
    std::atomic<bool> created{false}, done{false};
    std::thread t([&] {
        // The box lives on the thread's stack, outside m_windows. Its posted click closes it
        // before ShowModal returns, so its window is gone when the thread ends.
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

// Trace: 150 clamps to the max of 100, and -5 to the min of 0. Lowering the max to 50 pulls the
// held 60 down to 50. Raising the min to 10 makes 0 read as 10. The value attribute is clamped the
// same way, so 1000 reads as 50.
TEST_F(UiKit, ProgressClampsToItsRange)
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

// The layout selects page 1 without a tabselect notification, since the count is 1 after one
// SelectItem; an index of 5 is refused.
TEST_F(UiKit, TabLayoutSelectsOnePage)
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
}

// The float button starts at (300,250) from the layout. A rect set in code, 80 by 40 here, must
// survive resizing the window to 420 by 310 and a new layout pass.
TEST_F(UiKit, SetPosOfAFloatControlStaysThroughLayouts)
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

// A button built in code (float at (5,5), 20 by 20) joins body. Add hands it the window's paint
// manager, so it can be found, coloured from an attribute, clicked and removed like one from the
// layout.
TEST_F(UiKit, ControlsMadeInCodeJoinTheTree)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    auto* body = static_cast<CContainerUI*>(w->PM().FindControl(L"body")->GetInterface(L"Container"));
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
    // The attribute's #AARRGGBB text is read as the ARGB value 0xFF123456.
    EXPECT_EQ(b->GetBkColor(), 0xFF123456u);
    EXPECT_EQ(b->GetToolTip(), L"tip");
    w->PostClick(L"added");
    ASSERT_TRUE(PumpUntil([&] { return !w->clicks.empty(); }));
    EXPECT_EQ(w->clicks[0], L"added");
    EXPECT_TRUE(body->Remove(b));
    // After Remove, the name no longer resolves.
    EXPECT_EQ(w->PM().FindControl(L"added"), nullptr);
    Pump(50);
}

// A damaged resource, a damaged in-memory zip and an undeclared resource number each give no
// window and a log line naming the cause.
TEST_F(UiKit, DamagedZipFailsWithALogLine)
{
    TestWindow* w = Make(L"main.xml", IDR_DAMAGED_SKIN);
    EXPECT_EQ(w->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"damaged")) << LogText();
    EXPECT_TRUE(LogHas(L"could not be built")) << LogText();
    EXPECT_FALSE(CPaintManagerUI::SetResourceZip(const_cast<char*>("PK\x05\x06junk"), 9));
    EXPECT_TRUE(LogHas(L"resource zip in memory")) << LogText();
    TestWindow* missing = Make(L"main.xml", 777);
    EXPECT_EQ(missing->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"#777")) << LogText();
}

// An unknown tag, malformed XML and a missing layout file each make Create fail, with a log line
// naming the cause.
TEST_F(UiKit, UnknownControlFailsWithALogLine)
{
    TestWindow* w = Make(L"unknown.xml");
    EXPECT_EQ(w->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"unknown control <Bogus> at line 5")) << LogText();
    TestWindow* broken = Make(L"broken.xml");
    EXPECT_EQ(broken->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"XML error")) << LogText();
    TestWindow* absent = Make(L"absent.xml");
    EXPECT_EQ(absent->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"absent.xml")) << LogText();
}

// An external control (as the web control will be): made by the tag it is registered under.
class FakeBrowserUI : public CControlUI {
public:
    LPCTSTR GetClass() const override { return L"FakeBrowserUI"; }
    // Keeps the delaycreate value for the test and passes every attribute on to the base control.
    void SetAttribute(LPCTSTR name, LPCTSTR value) override
    {
        if (_wcsicmp(name, L"delaycreate") == 0)
            delayCreate = value;
        CControlUI::SetAttribute(name, value);
    }
    // Records whether the paint manager already had a real window when the control was
    // initialised.
    void DoInit() override { initedWithWindow = GetManager() && ::IsWindow(GetManager()->GetPaintWindow()); }
    std::wstring delayCreate;
    bool initedWithWindow = false;
};

// A tag registered with the factory is built by it for any window. pay.xml uses WebBrowser, and
// once the tag is unregistered the same layout fails as unknown.
TEST_F(UiKit, RegisteredControlIsMadeByItsTag)
{
    CControlFactory::RegisterControl(L"WebBrowser", []() -> CControlUI* { return new FakeBrowserUI; });
    TestWindow* w = Make(L"pay.xml", IDR_LAUNCHER_SKIN);
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    auto* b = dynamic_cast<FakeBrowserUI*>(w->PM().FindControl(L"browser"));
    ASSERT_NE(b, nullptr);
    // The layout's delaycreate attribute arrived through SetAttribute as the text false.
    EXPECT_EQ(b->delayCreate, L"false");
    EXPECT_TRUE(b->initedWithWindow);
    CControlFactory::UnregisterControl(L"WebBrowser");
    TestWindow* w2 = Make(L"pay.xml", IDR_LAUNCHER_SKIN);
    EXPECT_EQ(w2->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"unknown control <WebBrowser>")) << LogText();
}

// Each program's skin builds its windows (the programs' own classes come with their issues).
struct SkinCase {
    // The zipped skin resource to read from.
    int resId;
    // The layout's name inside that zip.
    const wchar_t* file;
    // The window's expected outer size, taken from the skin.
    int width, height;
    // The control names that must resolve in the built window.
    std::vector<const wchar_t*> names;
};

TEST_F(UiKit, EachProgramSkinBuildsItsWindows)
{
    // pay.xml needs WebBrowser, so it is registered for the whole loop and unregistered at the end
    // so later tests do not see it.
    CControlFactory::RegisterControl(L"WebBrowser", []() -> CControlUI* { return new FakeBrowserUI; });
    const std::vector<SkinCase> cases = {
        {IDR_CLIENT_SKIN, L"BrowserWnd.xml", 902, 502, {L"verLayout"}},
        {IDR_CLIENT_SKIN,
         L"GameWnd.xml",
         1920,
         1048,
         {L"btnClose", L"btnMin", L"btnMax", L"btnRestore", L"labelLogo", L"labelName"}},
        {IDR_CLIENT_SKIN, L"ControlCloseWnd.xml", 48, 24, {L"mainVertical"}},
        {IDR_CLIENT_SKIN,
         L"CustomMsgBox.xml",
         440,
         260,
         {L"btnOk", L"btnClose", L"labelTip", L"verOnlyTip", L"verConnectKf"}},
        {IDR_LAUNCHER_SKIN,
         L"skin.xml",
         980,
         520,
         {L"vlayout_background", L"minbtn", L"closebtn", L"progress_lbl", L"Progress"}},
        {IDR_LAUNCHER_SKIN, L"pay.xml", 961, 650, {L"close_btn", L"browser"}},
        {IDR_LOADER_SKIN,
         L"GameLoader.xml",
         960,
         620,
         {L"ie", L"wizardTab", L"progress", L"progTip", L"vLayoutDownload", L"btnMin", L"btnClose"}},
        {IDR_LOADER_SKIN, L"CustomMsgBox.xml", 440, 260, {L"btnOk", L"btnClose", L"labelTip", L"labelIcon"}},
    };
    for (const auto& c : cases) {
        // Not built through Make, so createControl can be set before Create; m_windows still takes
        // the window for TearDown.
        auto* w = new TestWindow(c.file, c.resId);
        m_windows.push_back(w);
        // IeBrowser, which the kit does not know, becomes a fake browser; every other unknown
        // class stays unknown.
        w->createControl = [](LPCTSTR cls) -> CControlUI* {
            return _wcsicmp(cls, L"IeBrowser") == 0 ? new FakeBrowserUI : nullptr;
        };
        // No size is given, so the checks below expect the skin's own size.
        w->Create(nullptr, L"skin", WS_POPUP, 0, 0, 0, 0, 0);
        ASSERT_NE(w->GetHWND(), nullptr) << Narrow(c.file) << " " << c.resId << "\n" << LogText();
        RECT rc = {};
        ::GetWindowRect(w->GetHWND(), &rc);
        EXPECT_EQ(rc.right - rc.left, c.width) << Narrow(c.file);
        EXPECT_EQ(rc.bottom - rc.top, c.height) << Narrow(c.file);
        for (const wchar_t* n : c.names)
            EXPECT_NE(w->PM().FindControl(n), nullptr) << Narrow(c.file) << " " << Narrow(n);
    }
    CControlFactory::UnregisterControl(L"WebBrowser");
}

TEST_F(UiKit, LoaderMessageBoxFindsTheLaterLabelTip)
{
    // The loader's box has a title and a message line both named labelTip; FindControl gives the
    // later, empty one.
    TestWindow* w = Make(L"CustomMsgBox.xml", IDR_LOADER_SKIN);
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    CControlUI* tip = w->PM().FindControl(L"labelTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), L"");  // the message line, not the title "提示"
}

// Renders the window through WM_PRINTCLIENT (the same double-buffered drawing as WM_PAINT) into a
// DIB and reads pixels: background colours, the progress fill, an image from the zip.
TEST_F(UiKit, RendersBackgroundProgressAndImages)
{
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 400;
    // A negative height makes the DIB top-down, so row 0 is the top of the window.
    bmi.bmiHeader.biHeight = -300;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    // Row y starts at element y*400; the mask drops the top byte and leaves the 0xRRGGBB value the
    // checks compare.
    auto px = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 400 + x] & 0xFFFFFF; };
    EXPECT_EQ(px(5, 150), 0x204080u);    // root background
    EXPECT_EQ(px(150, 5), 0x102030u);    // caption bar
    // At row 120 the bar runs from x 10 to 390, since its top is at 110. A value of 25 of 100
    // fills the first 95 pixels, up to x 105, so x 20 is fill and x 300 is not.
    EXPECT_EQ(px(20, 120), 0x00FF00u);   // progress fill: value 25 of 100
    EXPECT_EQ(px(300, 120), 0x000000u);  // progress background beyond the fill
    EXPECT_EQ(px(355, 20), 0xFFFF00u);   // btnMin's image "dot.png" from the zip
    auto* progress = static_cast<CProgressUI*>(w->PM().FindControl(L"progress"));
    progress->SetValue(100);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    // At 100 of 100, the fill reaches x 300 too.
    EXPECT_EQ(px(300, 120), 0x00FF00u);
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
}

// The move and hover are sent, not posted, so the tooltip is in place when SendMessage returns.
// Its text is read back for the tool registered under the window's own handle.
TEST_F(UiKit, HoverShowsTheToolTip)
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
    // The V2 size matches the fields filled here; the 80 passed as wParam is the buffer length in
    // characters.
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
    // Lets the hide take effect before visibility is checked.
    Pump(50);
    EXPECT_FALSE(::IsWindowVisible(tip));
}

// Each button, clicked through posted messages, switches the window's zoom state, and the kit then
// swaps which of the two buttons is visible.
TEST_F(UiKit, MaxAndRestoreButtonsFollowTheWindowState)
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

TEST_F(UiKit, BackgroundImageFromAFileOnDisk)
{
    // GameDialog sets its logo as "file='<program folder>\\image\\logo.png'": read from disk, not the zip.
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"uikit_test_logo.png";
    // A 2x2 opaque magenta PNG.
    static const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                                        0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
                                        0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xF0, 0x1F, 0x88, 0x18, 0x20, 0x14,
                                        0x00, 0x37, 0xD6, 0x07, 0xF9, 0x86, 0xD3, 0x11, 0xF2, 0x00, 0x00, 0x00, 0x00,
                                        0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // CREATE_ALWAYS replaces a file left behind by an earlier run.
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(f, png, sizeof(png), &written, nullptr);
    ::CloseHandle(f);
    TestWindow* w = Make();
    ASSERT_NE(w->GetHWND(), nullptr);
    CControlUI* title = w->PM().FindControl(L"title");
    // A file='...' value makes the kit read the image from that path instead of from the zip.
    title->SetBkImage((L"file='" + path + L"'").c_str());
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 400;
    bmi.bmiHeader.biHeight = -300;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    // Draws straight into the memory DC without going through the window's messages.
    w->PM().RenderTo(dc);
    ::GdiFlush();
    // (150,30) lies inside the title label that the image was set on; the log is printed to show
    // why an image failed to load.
    EXPECT_EQ(static_cast<const DWORD*>(bits)[30 * 400 + 150] & 0xFFFFFF, 0xFF00FFu) << LogText();
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    ::DeleteFileW(path.c_str());
}

// The shadow is a separate layered window. It must show and hide with the box, follow its moves,
// reach past every edge (a box whose left edge is at 200 has its shadow start at 196), let the
// mouse through, and be destroyed with the box.
TEST_F(UiKit, ShadowFollowsItsWindow)
{
    TestWindow* w = Make(L"CustomMsgBox.xml", IDR_CLIENT_SKIN);  // shadow size 4, corner 9,9,9,9
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    HWND shadow = w->PM().GetShadowWindow();
    ASSERT_NE(shadow, nullptr) << LogText();
    EXPECT_NE(::GetWindowLongW(shadow, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_FALSE(::IsWindowVisible(shadow));  // the window is hidden
    w->ShowWindow(true, false);
    // The test pumps until the shadow is visible rather than expecting it at once.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(shadow) != FALSE; }));
    ::SetWindowPos(w->GetHWND(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT ws = {}, ss = {};
    ::GetWindowRect(w->GetHWND(), &ws);
    ::GetWindowRect(shadow, &ss);
    EXPECT_EQ(ss.left, ws.left - 4);
    EXPECT_EQ(ss.top, ws.top - 4);
    EXPECT_EQ(ss.right, ws.right + 4);
    EXPECT_EQ(ss.bottom, ws.bottom + 4);
    // HTTRANSPARENT passes mouse input on to whatever lies below the shadow.
    EXPECT_EQ(::SendMessageW(shadow, WM_NCHITTEST, 0, MAKELPARAM(ss.left + 1, ss.top + 1)), HTTRANSPARENT);
    w->ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(shadow));
    ::DestroyWindow(w->GetHWND());
    EXPECT_FALSE(::IsWindow(shadow));
}

// A window with a notification map, as the programs' windows declare theirs.
class MappedWindow : public WindowImplBase {
public:
    LPCTSTR GetWindowClassName() const override { return L"UIKitMappedWnd"; }
    CDuiString GetSkinFile() override { return L"main.xml"; }
    UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
    // 200 is IDR_TEST_SKIN's number, so this window loads the same main.xml as TestWindow.
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCEW(200); }
    void OnMappedClick(TNotifyUI& msg) { mapped.push_back(msg.pSender->GetName()); }
    void OnTab(TNotifyUI&) { ++tabs; }
    // Counts clicks that reach the plain override; the test expects 0 because the map's entry
    // takes them first.
    void OnClick(TNotifyUI&) override { ++plainClicks; }
    CPaintManagerUI& PM() { return m_PaintManager; }
    std::vector<std::wstring> mapped;
    int tabs = 0;
    int plainClicks = 0;
    DUI_DECLARE_MESSAGE_MAP()
};

// Routes click notifications to OnMappedClick and tabselect notifications to OnTab by type,
// whatever the sender.
DUI_BEGIN_MESSAGE_MAP(MappedWindow)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnMappedClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_TABSELECT, OnTab)
DUI_END_MESSAGE_MAP()

TEST_F(UiKit, NotificationMapRoutesByType)
{
    // The window object is on the stack and outside m_windows, so the test destroys its window
    // itself before the object goes.
    MappedWindow w;
    ASSERT_NE(w.Create(nullptr, L"mapped", WS_POPUP, 0, 0, 0, 0, 0), nullptr) << LogText();
    // Both calls notify synchronously, so the counts are ready at once.
    static_cast<CButtonUI*>(w.PM().FindControl(L"btnOk"))->Activate();
    static_cast<CTabLayoutUI*>(w.PM().FindControl(L"tabs"))->SelectItem(0);
    ASSERT_EQ(w.mapped.size(), 1u);
    EXPECT_EQ(w.mapped[0], L"btnOk");
    EXPECT_EQ(w.tabs, 1);
    EXPECT_EQ(w.plainClicks, 0);  // the map took the click
    ::DestroyWindow(w.GetHWND());
}

// layered.xml makes a layered window whose drawing keeps per-pixel alpha: see-through where
// nothing is painted, opaque blue, half-transparent red stored premultiplied, and text with its
// own alpha.
TEST_F(UiKit, LayeredWindowPaintsWithPerPixelAlpha)
{
    TestWindow* w = Make(L"layered.xml");
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    EXPECT_NE(::GetWindowLongW(w->GetHWND(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_TRUE(w->PM().IsLayered());
    // Waits until initialisation has arrived before drawing.
    ASSERT_TRUE(PumpUntil([&] { return w->Count(L"windowinit") == 1; }));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 200;
    bmi.bmiHeader.biHeight = -100;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    // No mask here, because the top byte is the alpha that the checks read.
    auto px = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 200 + x]; };
    EXPECT_EQ(px(180, 80), 0u);           // nothing painted: fully see-through
    // 0xFF0000FF is alpha 0xFF with only the blue byte set.
    EXPECT_EQ(px(120, 80), 0xFF0000FFu);  // opaque blue
    EXPECT_EQ(px(50, 80) >> 24, 0x80u) << std::hex << px(50, 80) << " " << px(10, 25) << " "
                                       << px(20, 25);  // half-transparent red, premultiplied
    // Premultiplied, full red at alpha 0x80 is stored as about 0xFF * 0x80 / 0xFF = 0x80, hence
    // the tolerance of 1.
    EXPECT_NEAR(static_cast<int>((px(50, 80) >> 16) & 0xFF), 0x80, 1);
    int textPixels = 0;
    // Counts pixels with non-zero alpha in the top 50 rows, where the text is drawn; more than 50
    // must be found.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x)
            textPixels += (px(x, y) >> 24) != 0;
    }
    EXPECT_GT(textPixels, 50);  // the text carries its own alpha over the see-through background
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
}

// On a real screen: tests/platform/uikit/xvfb_render.sh starts these under Xvfb with Wine's X11
// driver. Windows are shown and painted through WM_PAINT (or UpdateLayeredWindow); the screen is read
// back, written to PNG files and checked at a few pixels.
class XvfbRender : public ::testing::Test {
protected:
    // Skips the test unless UIKIT_XVFB_PNG names the output PNG. It also starts GDI+, which
    // Capture needs to save that PNG.
    void SetUp() override
    {
        if (::GetEnvironmentVariableW(L"UIKIT_XVFB_PNG", m_png, MAX_PATH) == 0) {
            GTEST_SKIP() << "needs a screen: the test uikit_xvfb_render runs it under Xvfb";
        }
        g_log.clear();
        SetUILogHook(CaptureLog);
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { SetUILogHook(nullptr); }

    // Shows the window at the screen's top-left corner, lets it paint, reads its screen rectangle
    // and writes it to the PNG named by UIKIT_XVFB_PNG with the suffix (before ".png").
    // A margin takes that much of the screen around the window too (its shadow).
    std::vector<DWORD> Capture(HWND hWnd, const std::wstring& suffix, int* width, int margin = 0)
    {
        ::SetWindowPos(hWnd, HWND_TOPMOST, margin, margin, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::UpdateWindow(hWnd);
        // Pumping for 1.5 seconds gives the shown window time to paint before the screen is read.
        Pump(1500);
        RECT rc = {};
        ::GetWindowRect(hWnd, &rc);
        ::InflateRect(&rc, margin, margin);
        // The window rect is grown by the margin, and with the window placed at (margin,margin)
        // the capture starts at the screen's corner. For example, a 440-wide box with a margin of
        // 20 gives a width of 480.
        const int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
        *width = cw;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cw;
        bmi.bmiHeader.biHeight = -ch;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        ::BitBlt(dc, 0, 0, cw, ch, screen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, screen);
        // The pixels are copied out before the DIB is deleted below.
        std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + cw * ch);
        std::wstring path = m_png;
        // The suffix replaces the last four characters, the .png, so out.png with the suffix
        // launcher becomes out-launcher.png.
        if (!suffix.empty())
            path = path.substr(0, path.size() - 4) + L"-" + suffix + L".png";
        Gdiplus::GpBitmap* image = nullptr;
        // The flat GDI+ API builds an image from the captured bitmap so it can be saved.
        Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bmp, nullptr, &image);
        const CLSID pngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        EXPECT_NE(image, nullptr);
        if (image) {
            EXPECT_EQ(Gdiplus::DllExports::GdipSaveImageToFile(image, path.c_str(), &pngEncoder, nullptr), Gdiplus::Ok);
            Gdiplus::DllExports::GdipDisposeImage(image);
        }
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        return pixels;
    }

    wchar_t m_png[MAX_PATH] = {};
    ULONG_PTR m_token = 0;
};

// Expects the same pixels as the WM_PRINTCLIENT test, now read from the real screen after
// WM_PAINT.
TEST_F(XvfbRender, WindowOnScreenMatchesItsLayout)
{
    TestWindow w;
    ASSERT_NE(w.Create(nullptr, L"xvfb", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, 0, 0, 0), nullptr) << LogText();
    int cw = 0;
    std::vector<DWORD> pixels = Capture(w.GetHWND(), L"", &cw);
    ASSERT_EQ(cw, 400);
    ASSERT_EQ(pixels.size(), 400u * 300u);
    auto px = [&](int x, int y) { return pixels[y * cw + x] & 0xFFFFFF; };
    EXPECT_EQ(px(5, 150), 0x204080u);    // root background
    EXPECT_EQ(px(150, 5), 0x102030u);    // caption bar
    EXPECT_EQ(px(20, 120), 0x00FF00u);   // progress fill (25 of 100)
    EXPECT_EQ(px(300, 120), 0x000000u);  // progress background
    EXPECT_EQ(px(355, 20), 0xFFFF00u);   // an image from the zip
    ::DestroyWindow(w.GetHWND());
}

// The programs' main windows as their skins draw them (written next to the first PNG for a look).
TEST_F(XvfbRender, ProgramSkinsOnScreen)
{
    {
        TestWindow w(L"skin.xml", IDR_LAUNCHER_SKIN);  // the launcher's layered splash window
        ASSERT_NE(w.Create(nullptr, L"launcher", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        // Sets 40 of 100 on the launcher's progress bar.
        static_cast<CProgressUI*>(w.PM().FindControl(L"Progress"))->SetValue(40);
        w.PM().FindControl(L"progress_lbl")->SetText(L"正在下载资源[40/100]");
        int cw = 0;
        std::vector<DWORD> p = Capture(w.GetHWND(), L"launcher", &cw);
        ASSERT_EQ(cw, 980);
        // On row 500, x 100 falls inside the 40 % fill and x 800 beyond it; the checks look only
        // at the green byte.
        DWORD fill = p[500 * cw + 100] & 0xFFFFFF, rest = p[500 * cw + 800] & 0xFFFFFF;
        EXPECT_GT((fill >> 8) & 0xFF, 0x80u) << std::hex << fill;  // the green fore image up to 40 %
        EXPECT_LT((rest >> 8) & 0xFF, 0x80u) << std::hex << rest;  // the dark bar beyond it
        ::DestroyWindow(w.GetHWND());
    }
    {
        TestWindow w(L"GameLoader.xml", IDR_LOADER_SKIN);
        // IeBrowser is built as a plain CControlUI so that the loader's layout can be created.
        w.createControl = [](LPCTSTR cls) -> CControlUI* {
            return _wcsicmp(cls, L"IeBrowser") == 0 ? new CControlUI : nullptr;
        };
        ASSERT_NE(w.Create(nullptr, L"loader", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        // Selects page 1 of wizardTab before capturing.
        static_cast<CTabLayoutUI*>(w.PM().FindControl(L"wizardTab"))->SelectItem(1);
        static_cast<CProgressUI*>(w.PM().FindControl(L"progress"))->SetValue(60);
        int cw = 0;
        Capture(w.GetHWND(), L"loader-download", &cw);
        EXPECT_EQ(cw, 960);
        ::DestroyWindow(w.GetHWND());
    }
    {
        // A white window below, so that the shadow has something to darken.
        HWND white = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, 600, 400, nullptr,
                                       nullptr, nullptr, nullptr);
        TestWindow w(L"CustomMsgBox.xml", IDR_LOADER_SKIN);
        ASSERT_NE(w.Create(nullptr, L"box", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0), nullptr) << LogText();
        w.PM().FindControl(L"labelTip")->SetText(L"网络异常");
        ASSERT_NE(w.PM().GetShadowWindow(), nullptr);
        int cw = 0;
        // A margin of 20 takes in the shadow, so the capture is 440 + 2 * 20 = 480 wide. The box's
        // left edge sits at x 20, so x 16 lies 4 pixels outside it and x 2 lies 18 pixels out.
        std::vector<DWORD> p = Capture(w.GetHWND(), L"msgbox", &cw, 20);
        EXPECT_EQ(cw, 480);
        // The shadow darkens the rim just outside the box; farther out the screen is untouched.
        EXPECT_NE(p[240 * cw + 16] & 0xFFFFFF, p[240 * cw + 2] & 0xFFFFFF) << std::hex << p[240 * cw + 16];
        ::DestroyWindow(white);
        ::DestroyWindow(w.GetHWND());
    }
}

}  // namespace
