// The game page's requests and the browser's events, as they reach the loader's main window.
#include "IeBrowserUI.h"
#include "LoaderWindowMessages.h"
#include "PageScriptBridge.h"
#include "WebBrowserEvent.h"

#include "LogCapture.h"

#include <WebAddressInShell.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <urlmon.h>

namespace {

struct Posted {
    UINT message;
    std::string text;  // the request text of UM_PAGE_OPEN_GAME
};

// A message-only window standing in for the main window: it keeps what is posted to it.
class MainWindowStandIn {
public:
    MainWindowStandIn()
    {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~MainWindowStandIn() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }

    // Runs the thread's messages until `done` holds or 20 s pass; returns `done()`.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const ULONGLONG deadline = GetTickCount64() + 20000;
        while (!done() && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Take();
        }
        return done();
    }
    // What has been posted so far.
    const std::vector<Posted>& Take()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == window_ && msg.message >= UM_PAGE_READY && msg.message <= UM_NETWORK_ERROR) {
                const std::unique_ptr<std::string> text(
                    msg.message == UM_PAGE_OPEN_GAME ? reinterpret_cast<std::string*>(msg.wParam) : nullptr);
                posted_.push_back({msg.message, text ? *text : std::string()});
                continue;
            }
            DispatchMessageW(&msg);
        }
        return posted_;
    }
    bool Got(UINT message)
    {
        for (const Posted& p : Take())
            if (p.message == message)
                return true;
        return false;
    }

private:
    HWND window_;
    std::vector<Posted> posted_;
};

std::wstring Env(const wchar_t* name)
{
    wchar_t value[1024] = {};
    GetEnvironmentVariableW(name, value, 1024);
    return value;
}

VARIANT Text(const wchar_t* text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

}  // namespace

TEST(PageScriptBridgeTest, RequestTable)
{
    const struct {
        const wchar_t* request;
        UINT message;  // 0: nothing posted
        const char* logged;
    } cases[] = {
        {L"{\"funcation_name\":\"min_wnd\"}", UM_PAGE_MINIMIZE, "min_wnd call"},
        {L"{\"funcation_name\":\"close_wnd\"}", UM_PAGE_CLOSE, "close_wnd call"},
        {L"{\"funcation_name\":\"wnd_mousemove\"}", UM_PAGE_DRAG, "wnd_mousemove call"},
        {L"{\"funcation_name\" : \"open_game\", \"token\":\"t 1\"}", UM_PAGE_OPEN_GAME, "open_game call"},
        {L"{\"funcation_name\":\"MIN_WND\"}", 0, nullptr},
        {L"{\"funcation_name\":\"min_wnd \"}", 0, nullptr},
        {L"{\"function_name\":\"min_wnd\"}", 0, nullptr},
        {L"{\"funcation_name\":1}", 0, nullptr},
        {L"{\"funcation_name\":null}", 0, nullptr},
        {L"{\"funcation_name\":\"min_wnd\",}", 0, nullptr},
        {L"not json", 0, nullptr},
        {L"[1]", 0, nullptr},
        {L"5", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request);
        MainWindowStandIn window;
        LogCapture log;
        EXPECT_EQ(L"{}", CallCppFunc(window.Handle(), c.request));
        const std::vector<Posted> posted = window.Take();
        if (!c.message) {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(0u, log.Count(" call\r\n"));
            continue;
        }
        ASSERT_EQ(1u, posted.size());
        EXPECT_EQ(c.message, posted[0].message);
        EXPECT_EQ(1u, log.Count(std::string("CallCppFunc] : ") + c.logged + "\r\n"));
        if (c.message == UM_PAGE_OPEN_GAME) {
            EXPECT_EQ("{\"funcation_name\" : \"open_game\", \"token\":\"t 1\"}", posted[0].text)
                << "the whole text as written";
        }
    }
}

TEST(IeBrowserUITest, OnlyTheMethodNameIsKnown)
{
    CIeBrowserUI ie(nullptr);
    const wchar_t* names[] = {L"g_callCppFunc", L"G_CALLCPPFUNC", L"record"};
    const HRESULT expected[] = {S_OK, DISP_E_UNKNOWNNAME, DISP_E_UNKNOWNNAME};
    const DISPID ids[] = {DISPID_CALLCPPFUNC, DISPID_UNKNOWN, DISPID_UNKNOWN};
    for (int i = 0; i < 3; ++i) {
        LPOLESTR name = const_cast<LPOLESTR>(names[i]);
        DISPID id = 0;
        EXPECT_EQ(expected[i], ie.GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << names[i];
        EXPECT_EQ(ids[i], id) << names[i];
    }
}

TEST(IeBrowserUITest, CallsThatAreNoRequestPostNothing)
{
    MainWindowStandIn window;
    CIeBrowserUI ie(window.Handle());
    VARIANT args[2] = {Text(L"{\"funcation_name\":\"min_wnd\"}"), Text(L"x")};
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    DISPPARAMS two = {args, nullptr, 2, 0};
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              ie.Invoke(DISPID_CALLCPPFUNC, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              ie.Invoke(DISPID_CALLCPPFUNC, IID_NULL, 0, DISPATCH_METHOD, &two, &result, nullptr, nullptr));

    VARIANT notText;
    notText.vt = VT_NULL;
    DISPPARAMS one = {&notText, nullptr, 1, 0};
    EXPECT_EQ(S_OK, ie.Invoke(DISPID_CALLCPPFUNC, IID_NULL, 0, DISPATCH_METHOD, &one, &result, nullptr, nullptr));
    ASSERT_EQ(VT_BSTR, result.vt);
    EXPECT_STREQ(L"{}", result.bstrVal);
    VariantClear(&result);

    // A request made by no page at all is no request of the game page.
    LogCapture log;
    one.rgvarg = &args[0];
    EXPECT_EQ(S_OK, ie.Invoke(DISPID_CALLCPPFUNC, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr));
    EXPECT_EQ(1u, log.Count("g_callCppFunc refused, not from the game page"));
    EXPECT_TRUE(window.Take().empty());
    VariantClear(&args[0]);
    VariantClear(&args[1]);
}

TEST(IeBrowserUITest, GamePageHostTable)
{
    const struct {
        const wchar_t* url;
        bool ofHost;
    } cases[] = {
        {L"https://localhost:8443/client/index/vemo?x=1", true},
        {L"HTTPS://LocalHost:8443", true},
        {L"https://localhost:8443#top", true},
        {L"http://localhost:8443/client/index/vemo", false},
        {L"https://localhost:8444/", false},
        {L"https://localhost/", false},
        {L"https://evil@localhost:8443/", false},
        {L"https://localhost:8443.evil.test/", false},
        {L"file:///C:/page.html", false},
        {L"", false},
        // Read as the web control fetches: everything before "@" is a user name, backslashes included.
        {L"https://localhost:8443\\x@127.0.0.2:8443/client/index/vemo", false},
        {L"https://127.0.0.2:8443\\x@localhost:8443/client/index/vemo", false},
        {L"https://localhost:8443\\@localhost:8443/", false},
        {L"https://localhost:8443/dir/../client/index/vemo", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ofHost, IsAddressOfHost(c.url, L"localhost:8443")) << c.url;
    EXPECT_FALSE(IsAddressOfHost(L"https://localhost:8443/", L""));
    // A host without a port is the one on https's own port, written or not.
    EXPECT_TRUE(IsAddressOfHost(L"https://localhost:443/client/index/vemo", L"localhost"));
    EXPECT_TRUE(IsAddressOfHost(L"https://LOCALHOST/", L"localhost"));
    EXPECT_FALSE(IsAddressOfHost(L"https://localhost:8443/", L"localhost"));
    EXPECT_FALSE(IsAddressOfHost(L"https://game.test\\x@localhost/", L"localhost"));
}

TEST(WebBrowserEventTest, NetworkErrorAndPageReady)
{
    MainWindowStandIn window;
    CWebBrowserEvent events(window.Handle());
    VARIANT status;
    status.vt = VT_I4;
    status.lVal = 404;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT* none = nullptr;
    VARIANT* statusRef = &status;
    VARIANT_BOOL* cancelRef = &cancel;
    events.NavigateError(nullptr, none, none, statusRef, cancelRef);
    events.DocumentComplete(nullptr, none);
    status.lVal = static_cast<LONG>(INET_E_RESOURCE_NOT_FOUND);
    events.NavigateError(nullptr, none, none, statusRef, cancelRef);
    events.DocumentComplete(nullptr, none);
    events.NavigateError(nullptr, none, none, statusRef, cancelRef);
    const std::vector<Posted> posted = window.Take();
    ASSERT_EQ(3u, posted.size());
    EXPECT_EQ(UM_PAGE_READY, posted[0].message) << "an HTTP error is no network error";
    EXPECT_EQ(UM_NETWORK_ERROR, posted[1].message);
    EXPECT_EQ(UM_NETWORK_ERROR, posted[2].message) << "no page is ready after a network error";
    EXPECT_EQ(VARIANT_FALSE, cancel);
}

TEST(WebBrowserEventTest, ThePageControlIsThePagesExternal)
{
    CWebBrowserEvent events(nullptr);
    IDispatch* external = nullptr;
    EXPECT_EQ(E_NOTIMPL, events.GetExternal(&external)) << "no control yet";
    CIeBrowserUI ie(nullptr);
    events.SetExternal(&ie);
    ASSERT_EQ(S_OK, events.GetExternal(&external));
    EXPECT_EQ(static_cast<IDispatch*>(&ie), external);
    external->Release();
}

TEST(WebBrowserEventTest, NewWindowsAreCancelledAndOnlyWebAddressesReachTheShell)
{
    std::vector<std::wstring> opened;
    const auto previous = ReplaceShellOpenFunction([&](const std::wstring& url) { opened.push_back(url); });
    CWebBrowserEvent events(nullptr);
    const wchar_t* urls[] = {L"http://example.test/a", L"https://example.test/b", L"file:///C:/windows/win.ini",
                             L"vemo-custom:run"};
    for (const wchar_t* url : urls) {
        BSTR text = SysAllocString(url);
        VARIANT_BOOL cancel = VARIANT_FALSE;
        VARIANT_BOOL* cancelRef = &cancel;
        events.NewWindow3(nullptr, cancelRef, 0, nullptr, text);
        EXPECT_EQ(VARIANT_TRUE, cancel) << url;
        SysFreeString(text);
    }
    ReplaceShellOpenFunction(previous);
    EXPECT_EQ((std::vector<std::wstring>{urls[0], urls[1]}), opened);
}

// Pages of the stand-in game page server: the game page's own requests count, a frame's of another
// host does not.
class ServedGamePageTest : public ::testing::Test {
protected:
    void Open(const std::wstring& variant)
    {
        const std::wstring base = Env(L"VEMO_TEST_HTTPS_URL");  // https://localhost:PORT
        ie.SetGamePageHost(base.substr(wcslen(L"https://")));
        ie.SetCaFile(Env(L"VEMO_TEST_CA_FILE"));
        events.SetExternal(&ie);
        ie.SetWebBrowserEventHandler(&events);
        ie.Navigate2((base + L"/client/index/vemo?fileparam=&qzext=" + variant).c_str());
    }

    MainWindowStandIn window;
    CIeBrowserUI ie{window.Handle()};
    CWebBrowserEvent events{window.Handle()};
};

TEST_F(ServedGamePageTest, TheGamePagesRequestIsPosted)
{
    Open(L"page-token");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Got(UM_PAGE_OPEN_GAME); }));
    EXPECT_EQ("{\"funcation_name\":\"open_game\",\"token\":\"page token \\\"quoted\\\"\",\"qzext\":\"page+ext/==\"}",
              window.Take().back().text);
}

TEST_F(ServedGamePageTest, AFrameOfAnotherHostIsRefused)
{
    LogCapture log;
    Open(L"foreign-frame");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Got(UM_PAGE_CLOSE) && log.Count("refused") > 0; }));
    EXPECT_FALSE(window.Got(UM_PAGE_OPEN_GAME));
    EXPECT_EQ(1u, log.Count("g_callCppFunc refused, not from the game page: https://127.0.0.1:"));
}
