// The web control as a kit control: made from its layout tag or by a window's builder callback.
#include "WebTestSupport.h"

#include <UIlib.h>

namespace {

using DuiLib::CWebBrowserEventHandler;
using DuiLib::CWebBrowserUI;
using TestBrowserUI = RecordingExternal<CWebBrowserUI>;

// A window whose layout is given as text; "IeBrowser" is the program's own derived control.
class BrowserWindow : public DuiLib::WindowImplBase {
public:
    // The handler is not owned: it must outlive the window.
    BrowserWindow(std::wstring layout, CWebBrowserEventHandler* handler) : layout_(std::move(layout)), handler_(handler)
    {
    }

    LPCTSTR GetWindowClassName() const override { return L"WebControlTestWindow"; }
    DuiLib::CDuiString GetSkinFile() override { return layout_.c_str(); }
    // The builder callback the kit asks for tags it does not know; "IeBrowser" is matched
    // regardless of case, and any other tag gives null.
    DuiLib::CControlUI* CreateControl(LPCTSTR tag) override
    {
        return _wcsicmp(tag, L"IeBrowser") == 0 ? new TestBrowserUI : nullptr;
    }
    // Looks the control up by the name "browser" that Layout gives it and hands it the handler;
    // browser stays null when the layout has no such control.
    void InitWindow() override
    {
        browser = static_cast<CWebBrowserUI*>(m_PaintManager.FindControl(L"browser"));
        if (browser)
            browser->SetWebBrowserEventHandler(handler_);
    }

    CWebBrowserUI* browser = nullptr;

private:
    std::wstring layout_;
    CWebBrowserEventHandler* handler_;
};

// For tag WebBrowser and attributes a="1" this gives <Window
// size="400,300"><VerticalLayout><WebBrowser name="browser" a="1"/></VerticalLayout></Window>.
std::wstring Layout(const std::wstring& tag, const std::wstring& attributes)
{
    return L"<Window size=\"400,300\"><VerticalLayout><" + tag + L" name=\"browser\" " + attributes +
           L"/></VerticalLayout></Window>";
}

class WebBrowserUITest : public WebControlTest {
protected:
    HWND Open(BrowserWindow& window)
    {
        // The paint manager gets the module instance before Create; the window is made with zero
        // size and shown nowhere.
        DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        return window.Create(nullptr, L"web control test", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
    }
};

TEST_F(WebBrowserUITest, LayoutTagMakesTheControlThatOpensItsHomePage)
{
    // delaycreate="false" makes the browser at once; its home page loads because autonavi is on,
    // and the event's sender must be the control's own IWebBrowser2.
    BrowserWindow window(
        Layout(L"WebBrowser", L"homepage=\"" + Http(L"/page.html") + L"\" autonavi=\"true\" delaycreate=\"false\""),
        &events);
    ASSERT_NE(nullptr, Open(window));
    ASSERT_NE(nullptr, window.browser);
    EXPECT_STREQ(L"WebBrowserUI", window.browser->GetClass());
    EXPECT_EQ(window.browser, window.browser->GetInterface(L"WebBrowser"));
    EXPECT_EQ(Http(L"/page.html"), window.browser->GetHomePage());
    EXPECT_TRUE(window.browser->IsAutoNavigation());
    EXPECT_TRUE(window.browser->IsBrowserCreated());
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    EXPECT_EQ(Http(L"/page.html"), events.events[0].url);
    EXPECT_EQ(static_cast<IDispatch*>(window.browser->GetWebBrowser2()), events.events[0].browser);
    // The window is destroyed only when every assertion above passed.
    DestroyWindow(window.GetHWND());
}

TEST_F(WebBrowserUITest, DelayedBrowserIsMadeWhenTheControlIsShown)
{
    // A hidden control keeps its browser unmade; showing it creates the browser, and auto
    // navigation then loads the home page.
    BrowserWindow window(
        Layout(L"WebBrowser", L"visible=\"false\" homepage=\"" + Http(L"/page.html") + L"\" autonavi=\"true\""),
        &events);
    ASSERT_NE(nullptr, Open(window));
    ASSERT_NE(nullptr, window.browser);
    EXPECT_FALSE(window.browser->IsBrowserCreated());
    window.browser->SetVisible(true);
    EXPECT_TRUE(window.browser->IsBrowserCreated());
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Http(L"/page.html"), events.events[0].url);
    DestroyWindow(window.GetHWND());
}

TEST_F(WebBrowserUITest, WithoutAutoNavigationTheHomePageWaits)
{
    // Without autonavi the browser exists but loads nothing by itself, so the first event is the
    // explicit /fast load, not the home page.
    BrowserWindow window(Layout(L"WebBrowser", L"homepage=\"" + Http(L"/page.html") + L"\" delaycreate=\"false\""),
                         &events);
    ASSERT_NE(nullptr, Open(window));
    ASSERT_TRUE(window.browser->IsBrowserCreated());
    window.browser->Navigate2(Http(L"/fast").c_str());
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Http(L"/fast"), events.events[0].url);
    DestroyWindow(window.GetHWND());
}

TEST_F(WebBrowserUITest, DerivedControlFromTheBuilderCallbackServesThePagesExternal)
{
    // The layout tag IeBrowser goes through CreateControl, so the control is a
    // RecordingExternal<CWebBrowserUI>: page calls reach its record, while events still reach the
    // handler.
    BrowserWindow window(Layout(L"IeBrowser", L"delaycreate=\"false\""), &events);
    ASSERT_NE(nullptr, Open(window));
    // The static_cast holds because CreateControl made a TestBrowserUI for this tag.
    auto* browser = static_cast<TestBrowserUI*>(window.browser);
    ASSERT_NE(nullptr, browser);
    IWebBrowser2* web = browser->GetWebBrowser2();
    ASSERT_EQ(S_OK, web->put_Silent(VARIANT_TRUE));
    browser->Navigate2(Http(L"/calls.html").c_str());
    ASSERT_TRUE(WaitForCall(browser->record, L"record(a|b)"));
    EXPECT_EQ(4u, browser->record.calls.size());
    ASSERT_EQ(1u, events.events.size()) << "the derived Invoke passes the browser's events on";
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    DestroyWindow(window.GetHWND());
}

}  // namespace
