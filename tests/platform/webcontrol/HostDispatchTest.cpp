// The host's IDispatch and IDocHostUIHandler as the browser and a derived control see them.
#include "WebTestSupport.h"

#include <exdispid.h>

namespace {

// GetExternal must hand back the host itself, and IDocHostUIHandler must resolve to that same
// object; the pointers are compared after static_cast, so the test expects identity, not a
// wrapper, and it releases each reference it received.
TEST(HostDispatchTest, ExternalIsTheHostsOwnDispatch)
{
    CWebBrowserHost host;
    IDispatch* external = nullptr;
    ASSERT_EQ(S_OK, host.GetExternal(&external));
    EXPECT_EQ(static_cast<IDispatch*>(&host), external);
    external->Release();

    IDocHostUIHandler* ui = nullptr;
    ASSERT_EQ(S_OK, host.QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&ui)));
    EXPECT_EQ(static_cast<IDocHostUIHandler*>(&host), ui);
    ui->Release();
}

// A plain host, not the test's RecordingExternal, must refuse even a name the test helpers offer;
// id starts at 7 so the last check shows that GetIDsOfNames overwrote it with DISPID_UNKNOWN.
TEST(HostDispatchTest, KnowsNoNamesOfItsOwn)
{
    CWebBrowserHost host;
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"g_callCppFunc")};
    DISPID id = 7;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, host.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    EXPECT_EQ(DISPID_UNKNOWN, id);
}

TEST(HostDispatchTest, AnythingButTheThreeEventsIsNoMember)
{
    CWebBrowserHost host;
    RecordingHandler handler;
    host.SetWebBrowserEventHandler(&handler);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // BeforeNavigate2 and NavigateComplete2 are real browser events, yet the host must answer them
    // exactly like 1000, 0 or -1, with DISP_E_MEMBERNOTFOUND and no handler call.
    for (DISPID id :
         {DISPID(1000), DISPID(DISPID_BEFORENAVIGATE2), DISPID(DISPID_NAVIGATECOMPLETE2), DISPID(0), DISPID(-1)}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
                  host.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    }
    EXPECT_TRUE(handler.events.empty());
}

TEST(HostDispatchTest, EventsWithWrongArgumentsReachNoHandler)
{
    CWebBrowserHost host;
    RecordingHandler handler;
    host.SetWebBrowserEventHandler(&handler);
    // Each handled event gets argument lists it cannot take: two arguments of the wrong types, a
    // single argument, and no DISPPARAMS at all; every one must yield DISP_E_TYPEMISMATCH, and the
    // empty event list at the end shows no handler ran.
    VARIANT args[2];
    args[0].vt = VT_BSTR;  // DocumentComplete wants the address by reference
    args[0].bstrVal = nullptr;
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = nullptr;
    DISPPARAMS two = {args, nullptr, 2, 0};
    DISPPARAMS one = {args, nullptr, 1, 0};
    for (DISPID id : {DISPID(DISPID_DOCUMENTCOMPLETE), DISPID(DISPID_NAVIGATEERROR), DISPID(DISPID_NEWWINDOW3)}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DISP_E_TYPEMISMATCH,
                  host.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr));
        EXPECT_EQ(DISP_E_TYPEMISMATCH,
                  host.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr));
        EXPECT_EQ(DISP_E_TYPEMISMATCH,
                  host.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr));
    }
    EXPECT_TRUE(handler.events.empty());
}

TEST(HostDispatchTest, BrowserAnswersSilentAndKeepsItsOwnLifetime)
{
    // The browser object exists before IsBrowserCreated turns true, and repeated GetWebBrowser2
    // calls give the same pointer; the test uses it without AddRef or Release, so its lifetime is
    // the host's.
    CWebBrowserHost host;
    EXPECT_FALSE(host.IsBrowserCreated());
    IWebBrowser2* browser = host.GetWebBrowser2();
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(browser, host.GetWebBrowser2());
    // silent starts as VARIANT_TRUE so that reading VARIANT_FALSE proves get_Silent wrote it.
    VARIANT_BOOL silent = VARIANT_TRUE;
    EXPECT_EQ(S_OK, browser->get_Silent(&silent));
    EXPECT_EQ(VARIANT_FALSE, silent);
    EXPECT_EQ(S_OK, browser->put_Silent(VARIANT_TRUE));
    EXPECT_EQ(S_OK, browser->get_Silent(&silent));
    EXPECT_EQ(VARIANT_TRUE, silent);

    IWebBrowser2* again = nullptr;
    ASSERT_EQ(S_OK, browser->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&again)));
    EXPECT_EQ(browser, again);
    again->Release();
    // Members the object does not implement, such as GoBack, answer E_NOTIMPL.
    EXPECT_EQ(E_NOTIMPL, browser->GoBack());
}

TEST(HostDispatchTest, Navigate2RefusesWhatItCannotDo)
{
    CWebBrowserHost host;
    IWebBrowser2* browser = host.GetWebBrowser2();
    VARIANT number;
    number.vt = VT_I4;
    number.lVal = 5;
    // Navigate2 takes only text addresses: an integer VARIANT is E_INVALIDARG, extra headers are
    // E_NOTIMPL, and the host's string overload refuses an empty address.
    EXPECT_EQ(E_INVALIDARG, browser->Navigate2(&number, nullptr, nullptr, nullptr, nullptr));
    VARIANT url;
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(L"about:blank");
    VARIANT headers;
    headers.vt = VT_BSTR;
    headers.bstrVal = SysAllocString(L"X-A: 1\r\n");
    EXPECT_EQ(E_NOTIMPL, browser->Navigate2(&url, nullptr, nullptr, nullptr, &headers));
    EXPECT_EQ(E_INVALIDARG, host.Navigate2(L""));
    // VariantClear frees the two BSTRs made by SysAllocString.
    VariantClear(&url);
    VariantClear(&headers);
}

}  // namespace
