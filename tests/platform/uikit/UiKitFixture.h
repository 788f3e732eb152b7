// What the window kit's tests share: a window built from the test skin that records what reaches it,
// the fixture that makes and destroys such windows, and the kit's captured log.
#pragma once

#include "UiKitTestResources.h"

#include <UIlib.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace DuiLib;

// The kit's log lines since the fixture began.
inline std::vector<std::wstring> g_log;
// This is the hook given to SetUILogHook; it ignores the first two arguments and keeps only the
// message text.
inline void CaptureLog(int, const wchar_t*, const wchar_t* text)
{
    g_log.push_back(text);
}

// It matches a fragment anywhere in any logged line, so tests name a distinctive part of a message
// rather than all of it.
inline bool LogHas(const std::wstring& part)
{
    for (const auto& l : g_log) {
        if (l.find(part) != std::wstring::npos)
            return true;
    }
    return false;
}

// Each wide character is cast to one char, so only ASCII text comes through as written; the result
// is used only for readable failure output.
inline std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

// One line per log entry, streamed after assertions so that a failure shows everything the kit
// logged in this test.
inline std::string LogText()
{
    std::string all;
    for (const auto& l : g_log)
        all += Narrow(l) + "\n";
    return all;
}

// Runs the thread's messages until cond holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& cond, DWORD ms = 3000)
{
    DWORD start = ::GetTickCount();
    MSG msg;
    while (true) {
        // Every queued message is drained before cond is checked, so a condition met by any
        // message in the batch is seen at once.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that the kit's TranslateMessage reports as taken is not translated or
            // dispatched a second time.
            if (!CPaintManagerUI::TranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (cond && cond())
            return true;
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps. With no
        // cond, the loop runs for the full ms and returns true; with one, the result is cond's
        // state at the time-out.
        if (::GetTickCount() - start > ms)
            return cond ? cond() : true;
        ::Sleep(5);
    }
}
inline void Pump(DWORD ms)
{
    PumpUntil(nullptr, ms);
}

// One recorded notification; sender is empty when the notification carries none.
struct Note {
    std::wstring type;
    std::wstring sender;
};

// A window over the kit's base class that records what reaches it into public fields. Tests can
// hook in through onNotify, onClick and createControl.
class TestWindow : public WindowImplBase {
public:
    explicit TestWindow(std::wstring file = L"main.xml", int resId = IDR_TEST_SKIN)
        : m_file(std::move(file)), m_resId(resId)
    {
    }

    LPCTSTR GetWindowClassName() const override { return L"UIKitTestWnd"; }
    CDuiString GetSkinFile() override { return m_file.c_str(); }
    UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCEW(m_resId); }

    // Records the call, whether btnOk can already be found, and the window's size at that moment,
    // for tests that check the layout exists before InitWindow runs.
    void InitWindow() override
    {
        ++initCalls;
        initFoundOk = m_PaintManager.FindControl(L"btnOk") != nullptr;
        RECT rc = {};
        ::GetWindowRect(m_hWnd, &rc);
        initSize = {rc.right - rc.left, rc.bottom - rc.top};
    }
    // Each notification is recorded first, then passed to the onNotify hook, then to the base
    // handling.
    void Notify(TNotifyUI& msg) override
    {
        notes.push_back({msg.sType.GetData(), msg.pSender ? msg.pSender->GetName().GetData() : L""});
        if (onNotify)
            onNotify(msg);
        WindowImplBase::Notify(msg);
    }
    // With an onClick hook set, the base handling is skipped, so the kit's own button handling
    // (such as for closebtn) does not run for that window.
    void OnClick(TNotifyUI& msg) override
    {
        clicks.push_back(msg.pSender->GetName().GetData());
        if (onClick) {
            onClick(msg);
            return;
        }
        WindowImplBase::OnClick(msg);
    }
    // This receives only tags the kit does not know; returning nullptr leaves the tag unknown, and
    // the build fails.
    CControlUI* CreateControl(LPCTSTR pstrClass) override
    {
        if (createControl)
            return createControl(pstrClass);
        return nullptr;
    }
    // Only WM_APP to WM_APP+99 are recorded. WM_APP+2 alone is marked handled, so every other one
    // goes on to the paint manager's filters. The 42 is what SendMessage returns when the message
    // is handled here.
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
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override
    {
        closeParams.push_back(wParam);
        return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
    }
    // The flag is set after the base call; tests wait on it as the sign that the window's final
    // message has run.
    void OnFinalMessage(HWND hWnd) override
    {
        WindowImplBase::OnFinalMessage(hWnd);
        finalCalled = true;
    }

    CPaintManagerUI& PM() { return m_PaintManager; }
    HWND RecordedModalChild() const { return m_hModalChild; }
    int Count(const std::wstring& type) const
    {
        int n = 0;
        for (const auto& x : notes)
            n += x.type == type;
        return n;
    }
    // Lays out first so positions are current, then returns the control's centre in client
    // coordinates, or (0,0) for a missing name. Example: btnOk at {10,75,90,105} gives (50,90).
    POINT Center(LPCTSTR name)
    {
        m_PaintManager.UpdateLayout();
        CControlUI* c = m_PaintManager.FindControl(name);
        RECT rc = c ? c->GetPos() : RECT{0, 0, 0, 0};
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // These messages are posted, not sent, so nothing happens until the queue is pumped. The move
    // comes first so the press lands on a hovered control, and the press and release share one
    // point.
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
    // The vector is not owned and must outlive the filter's registration.
    explicit OrderFilter(std::vector<std::wstring>* order) : m_order(order) {}
    // Returns 0 and leaves the handled flag alone, so the filter only records and dispatch carries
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

class UiKitTest : public ::testing::Test {
protected:
    // Clears the log and installs the hook before any window exists. It then points the kit at
    // this executable, so the kit finds the zipped skins among its resources.
    void SetUp() override
    {
        g_log.clear();
        SetUILogHook(CaptureLog);
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    }
    // Destroys live windows, pumps so their last messages run, and only then deletes the objects
    // their window procedures used. Removing the hook stops later kit logging from reaching g_log.
    void TearDown() override
    {
        for (TestWindow* w : m_windows) {
            if (w->GetHWND() && ::IsWindow(w->GetHWND()))
                ::DestroyWindow(w->GetHWND());
        }
        Pump(20);
        for (TestWindow* w : m_windows)
            delete w;
        m_windows.clear();
        SetUILogHook(nullptr);
    }
    // The window is recorded before Create is called, so one that fails is still deleted in
    // TearDown.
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

// An external control (as the web control is): made by the tag it is registered under.
class FakeBrowserUI : public CControlUI {
public:
    LPCTSTR GetClass() const override { return L"FakeBrowserUI"; }
    void SetAttribute(LPCTSTR name, LPCTSTR value) override
    {
        if (_wcsicmp(name, L"delaycreate") == 0)
            delayCreate = value;
        CControlUI::SetAttribute(name, value);
    }
    void DoInit() override { initedWithWindow = GetManager() && ::IsWindow(GetManager()->GetPaintWindow()); }
    std::wstring delayCreate;
    bool initedWithWindow = false;
};
