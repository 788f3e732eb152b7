// Navigations against the loopback server: which events arrive, with which address and status.
#include "WebTestSupport.h"

#include <shlwapi.h>
#include <urlmon.h>

namespace {

// Writes the bytes as given, with no text conversion; CREATE_ALWAYS truncates an existing file,
// and success needs every byte written, so a short write also returns false.
bool WriteTextFile(const std::wstring& path, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}

TEST_F(WebControlTest, ServedPageGivesOneDocumentCompleteWithItsAddress)
{
    IWebBrowser2* browser = host.GetWebBrowser2();
    VARIANT url;
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(Http(L"/page.html").c_str());
    // The address is wrapped in a VT_VARIANT|VT_BYREF VARIANT, the form a script caller passes, so
    // Navigate2 has to unwrap it.
    VARIANT byRef;
    byRef.vt = VT_VARIANT | VT_BYREF;
    byRef.pvarVal = &url;
    ASSERT_EQ(S_OK, browser->Navigate2(&byRef, nullptr, nullptr, nullptr, nullptr));
    VariantClear(&url);
    VARIANT_BOOL busy = VARIANT_FALSE;
    // Busy is read right after Navigate2 returns: the load is expected still pending and to finish
    // only while the message pump runs.
    browser->get_Busy(&busy);
    EXPECT_EQ(VARIANT_TRUE, busy);

    ASSERT_TRUE(WaitForEvents(1));
    // A second page behind the first: had the first completed twice, it would show before this one.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/redirect")));
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    EXPECT_EQ(Http(L"/page.html"), events.events[0].url);
    EXPECT_EQ(static_cast<IDispatch*>(browser), events.events[0].browser);
    EXPECT_EQ(L"DocumentComplete", events.events[1].kind);
    // The second page is requested as /redirect, but its DocumentComplete must carry the address
    // it was redirected to.
    EXPECT_EQ(Http(L"/page.html"), events.events[1].url) << "a redirect reports where the page came from";

    // After both loads LocationURL and ReadyState describe the finished page.
    BSTR location = nullptr;
    browser->get_LocationURL(&location);
    EXPECT_EQ(Http(L"/page.html"), std::wstring(location));
    SysFreeString(location);
    READYSTATE state = READYSTATE_UNINITIALIZED;
    browser->get_ReadyState(&state);
    EXPECT_EQ(READYSTATE_COMPLETE, state);
}

// Addresses with a user name before "@" ("127.0.0.2:PORT\x", the host after it this server) are
// fetched neither as written nor as a redirect's; a redirect goes to http and https only, ten times
// in a row, not eleven.
TEST_F(WebControlTest, FailuresReportTheExpectedStatusThenTheErrorDocument)
{
    const std::wstring https = Env(L"VEMO_TEST_HTTPS_URL") + L"/page.html";
    const std::wstring port = Http(L"").substr(Http(L"").rfind(L':') + 1);
    const std::wstring disguised = L"http://127.0.0.2:" + port + L"\\x@127.0.0.1:" + port + L"/reached.html";
    const struct {
        std::wstring url;
        LONG status;
        std::wstring caFile;
    } cases[] = {
        {UnreachableAddress(), INET_E_RESOURCE_NOT_FOUND, L""},
        {Http(L"/missing.html"), 404, L""},
        {https, INET_E_INVALID_CERTIFICATE, Env(L"VEMO_TEST_WRONG_CA_FILE")},
        {L"file:///C:/no/such/page.html", INET_E_OBJECT_NOT_FOUND, L""},
        {L"vemo-custom:page", INET_E_UNKNOWN_PROTOCOL, L""},
        {disguised, INET_E_INVALID_URL, L""},
        {Http(L"/redirect-to-user"), INET_E_REDIRECT_FAILED, L""},
        {Http(L"/redirect-to-file"), INET_E_REDIRECT_FAILED, L""},
        {Http(L"/redirect-loop"), INET_E_REDIRECT_FAILED, L""},
    };
    // Each case starts from an empty event list and sets its CA file; an empty caFile falls back
    // to the CA named in the environment, so only the HTTPS case uses the wrong one. Every failure
    // must give a NavigateError with the requested address and expected status, then a
    // DocumentComplete for the same address.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        events.events.clear();
        host.SetCaFile(c.caFile.empty() ? Env(L"VEMO_TEST_CA_FILE") : c.caFile);
        ASSERT_EQ(S_OK, host.Navigate2(c.url));
        ASSERT_TRUE(WaitForEvents(2));
        EXPECT_EQ(L"NavigateError", events.events[0].kind);
        EXPECT_EQ(c.url, events.events[0].url);
        EXPECT_EQ(c.status, events.events[0].status);
        EXPECT_EQ(L"DocumentComplete", events.events[1].kind);
        EXPECT_EQ(c.url, events.events[1].url);
    }
    // No failing page may reach external; gtest streams the message only when the expectation
    // fails, so front() is never called on an empty list.
    EXPECT_TRUE(host.record.calls.empty()) << host.record.calls.front();
}

TEST_F(WebControlTest, HttpsWithTheRightCaLoads)
{
    const std::wstring url = Env(L"VEMO_TEST_HTTPS_URL") + L"/page.html";
    ASSERT_EQ(S_OK, host.Navigate2(url));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    EXPECT_EQ(url, events.events[0].url);
}

// cancelErrors makes the handler set *cancel on NavigateError; a working page loaded next must be
// the second event, so no error document completed in between.
TEST_F(WebControlTest, CancelledErrorShowsNoDocument)
{
    events.cancelErrors = true;
    ASSERT_EQ(S_OK, host.Navigate2(UnreachableAddress()));
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/page.html")));
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(L"NavigateError", events.events[0].kind);
    EXPECT_EQ(L"DocumentComplete", events.events[1].kind);
    EXPECT_EQ(Http(L"/page.html"), events.events[1].url);
}

// /slow is replaced by /fast before it finishes; the test waits for the log line about the dropped
// result, then checks that exactly one DocumentComplete arrived, for /fast.
TEST_F(WebControlTest, ReplacedNavigationIsDropped)
{
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/slow")));
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/fast")));
    ASSERT_TRUE(PumpUntil([&] { return Logged(L"dropped the result of a replaced navigation to " + Http(L"/slow")); }));
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(1u, events.events.size());
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    EXPECT_EQ(Http(L"/fast"), events.events[0].url);
}

TEST_F(WebControlTest, HomePageLoadsWhenTheBrowserIsMadeWithAutoNavigation)
{
    // Home page and auto navigation are set before CreateBrowser, and the only event expected is
    // the home page's load.
    host.SetHomePage(Http(L"/page.html"));
    host.SetAutoNavigation(true);
    host.CreateBrowser();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Http(L"/page.html"), events.events[0].url);
}

TEST_F(WebControlTest, LocalFilePageAndBlankPageLoad)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The file name holds a space, so the file address built from it has to escape it.
    const std::wstring path = std::wstring(folder) + L"webcontrol page.html";
    ASSERT_TRUE(WriteTextFile(path, "<script type=\"text/x-page-calls\">\nexternal.record('from file')\n</script>"));
    // about:blank loads first, so the file page's DocumentComplete is events[1].
    ASSERT_EQ(S_OK, host.Navigate2(L"about:blank"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(L"about:blank", events.events[0].url);

    // Three times MAX_PATH leaves room for escaped characters; size is in characters and
    // UrlCreateFromPathW updates it.
    wchar_t url[MAX_PATH * 3];
    DWORD size = ARRAYSIZE(url);
    ASSERT_EQ(S_OK, UrlCreateFromPathW(path.c_str(), url, &size, 0));
    ASSERT_EQ(S_OK, host.Navigate2(url));
    ASSERT_TRUE(WaitForCall(L"record(from file)"));
    EXPECT_EQ(L"DocumentComplete", events.events.at(1).kind);
    // The temp file is deleted only when every assertion above passed.
    DeleteFileW(path.c_str());
}

}  // namespace
