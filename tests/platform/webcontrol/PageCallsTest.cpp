// A served page's calls, performed after the page has completed, as its script would make them.
#include "WebTestSupport.h"

#include <urlmon.h>

#include <algorithm>

namespace {

TEST_F(WebControlTest, PageCallsReachExternalInOrderWithTheirExactText)
{
    // calls.html makes four calls; the test waits for the last, record(a|b), then expects exactly
    // these texts in order, with quotes, spaces and non-Latin characters passed through unchanged.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/calls.html")));
    ASSERT_TRUE(WaitForCall(L"record(a|b)"));
    // record joins arguments with "|", so record(a|b) stands for two arguments, a then b.
    const std::vector<std::wstring> expected = {
        L"g_callCppFunc({\"funcation_name\":\"min_wnd\"})",
        L"g_callCppFunc({\"funcation_name\":\"open_game\", \"token\":\"t 1\"})",
        L"g_callCppFunc(\u6e38\u620f \u6e38\u620f)",
        L"record(a|b)",
    };
    EXPECT_EQ(expected, host.record.calls);
    ASSERT_EQ(1u, events.events.size());
    EXPECT_EQ(L"DocumentComplete", events.events[0].kind);
    // One malformed page line is skipped and logged with its line number while the calls after it
    // still run.
    EXPECT_TRUE(Logged(L"page line 6 skipped (not a known call): this line is malformed"));
}

TEST_F(WebControlTest, TheEventHandlersExternalIsThePagesExternal)
{
    // When the handler's GetExternal names another object, the page's calls go there: bridge
    // records all four, and the host's own record stays empty.
    TestHost bridge;
    events.external = &bridge;
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/calls.html")));
    ASSERT_TRUE(WaitForCall(bridge.record, L"record(a|b)"));
    EXPECT_EQ(4u, bridge.record.calls.size());
    EXPECT_TRUE(host.record.calls.empty()) << "the page reached the control although its handler named another object";
}

TEST_F(WebControlTest, UnknownMemberIsLoggedAndTheNextCallStillRuns)
{
    CWebBrowserHost plainHost;  // offers nothing on external
    plainHost.Navigate2(Http(L"/calls.html"));
    ASSERT_TRUE(PumpUntil([&] { return Logged(L"external.record: the call failed with 0x80020006"); }));
    EXPECT_TRUE(Logged(L"page line 3: external.g_callCppFunc: the call failed with 0x80020006"));
    EXPECT_TRUE(Logged(L"page line 7: external.g_callCppFunc: the call failed"));
}

TEST_F(WebControlTest, WindowOpenRaisesNewWindow3AndOnlyWebAddressesReachTheShell)
{
    // open.html opens four windows, then records done: events[0] is the page's DocumentComplete
    // and events 1 to 4 are NewWindow3, each with its address and the opener as context.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/open.html")));
    ASSERT_TRUE(WaitForCall(L"record(done)"));
    ASSERT_EQ(5u, events.events.size());
    // The relative address in the page is expected back resolved against the page's own address.
    const std::vector<std::wstring> opened = {
        L"http://127.0.0.1:9/help.html",
        L"file:///C:/windows/win.ini",
        L"vemo-custom:run?x=1",
        Http(L"/relative/help.html"),
    };
    for (size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(L"NewWindow3", events.events[i + 1].kind);
        EXPECT_EQ(opened[i], events.events[i + 1].url);
        EXPECT_EQ(Http(L"/open.html"), events.events[i + 1].context);
    }
    // Only the two http addresses reach the replaced shell function; the file and custom-scheme
    // addresses are refused and logged.
    EXPECT_EQ((std::vector<std::wstring>{opened[0], opened[3]}), shellOpened);
    EXPECT_TRUE(Logged(L"new window refused, not a web address: file:///C:/windows/win.ini"));
    EXPECT_TRUE(Logged(L"new window refused, not a web address: vemo-custom:run?x=1"));
}

TEST_F(WebControlTest, CancelledNewWindowReachesNoShell)
{
    // With cancelNewWindows set, the handler cancels each new window, so the four NewWindow3
    // events still arrive but nothing reaches the shell.
    events.cancelNewWindows = true;
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/open.html")));
    ASSERT_TRUE(WaitForCall(L"record(done)"));
    EXPECT_EQ(5u, events.events.size());
    EXPECT_TRUE(shellOpened.empty());
}

TEST_F(WebControlTest, CallThatNavigatesAwayEndsTheOldPagesCalls)
{
    // navigating.html calls external.navigate("/page.html"), which the test host turns into
    // siteUrl plus that argument; the second event is that page's completion.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/navigating.html")));
    ASSERT_TRUE(WaitForEvents(2));
    // The new page has no calls; a barrier page with calls shows that the old ones never resumed.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/calls.html")));
    ASSERT_TRUE(WaitForCall(L"record(a|b)"));
    EXPECT_EQ(L"navigate(/page.html)", host.record.calls.at(0));
    EXPECT_EQ(Http(L"/page.html"), events.events[1].url);
    // No call marked "must not run" from the old page may appear, even after the barrier page's
    // calls ran.
    for (const std::wstring& call : host.record.calls)
        EXPECT_EQ(std::wstring::npos, call.find(L"must not run"));
}

TEST_F(WebControlTest, FrameLoadsInAChildBrowserThatReportsToTheSameHost)
{
    // framed.html's frame loads in its own browser object, different from top, yet its
    // DocumentComplete reaches the same handler; the frame's own frames are skipped and logged.
    IWebBrowser2* top = host.GetWebBrowser2();
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/framed.html")));
    ASSERT_TRUE(WaitForCall(L"record(in frame)"));
    ASSERT_EQ(2u, events.events.size());
    EXPECT_EQ(Http(L"/framed.html"), events.events[0].url);
    EXPECT_EQ(static_cast<IDispatch*>(top), events.events[0].browser);
    EXPECT_EQ(Http(L"/framed-child.html"), events.events[1].url);
    EXPECT_NE(static_cast<IDispatch*>(top), events.events[1].browser);
    EXPECT_TRUE(Logged(L"page line 2 skipped: a frame loads no frames of its own"));
}

// A frame whose address puts a user name before "@" ("127.0.0.2:PORT\x") would come from the host
// after it, with an Authorization header made of that name: it is not fetched at all. The next
// frame's call shows that the page went on.
TEST_F(WebControlTest, AFrameWhoseAddressCarriesAUserNameIsNotFetched)
{
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/disguised-frame.html")));
    ASSERT_TRUE(WaitForCall(L"record(in frame)"));
    const std::wstring port = Http(L"").substr(Http(L"").rfind(L':') + 1);
    const std::wstring disguised = L"http://127.0.0.2:" + port + L"\\x@127.0.0.1:" + port + L"/reached.html";
    // Waits for the refused frame's NavigateError, then finds it; find_if cannot return end() here
    // because PumpUntil has just seen such an event.
    ASSERT_TRUE(PumpUntil([&] {
        return std::any_of(events.events.begin(), events.events.end(),
                           [](const RecordedEvent& e) { return e.kind == L"NavigateError"; });
    }));
    const auto refused = std::find_if(events.events.begin(), events.events.end(),
                                      [](const RecordedEvent& e) { return e.kind == L"NavigateError"; });
    EXPECT_EQ(disguised, refused->url);
    EXPECT_EQ(INET_E_INVALID_URL, refused->status);
    for (const std::wstring& call : host.record.calls)
        EXPECT_EQ(std::wstring::npos, call.find(L"reached")) << call;
}

TEST_F(WebControlTest, TheHostLearnsWhichDocumentMakesEachCall)
{
    // The host records the calling document inside each Invoke: calls from the frame name the
    // child page, all others the top page.
    ASSERT_EQ(S_OK, host.Navigate2(Http(L"/framed.html")));
    ASSERT_TRUE(WaitForCall(L"record(in frame)"));
    ASSERT_TRUE(WaitForCall(L"record(top)"));
    ASSERT_EQ(host.record.calls.size(), host.record.callingDocuments.size());
    for (size_t i = 0; i < host.record.calls.size(); ++i) {
        SCOPED_TRACE(host.record.calls[i]);
        const bool fromFrame = host.record.calls[i] == L"record(in frame)";
        EXPECT_EQ(Http(fromFrame ? L"/framed-child.html" : L"/framed.html"), host.record.callingDocuments[i]);
    }
    // Outside any call GetCallingDocumentUrl gives an empty string.
    EXPECT_EQ(L"", host.GetCallingDocumentUrl()) << "no call runs now";
}

TEST_F(WebControlTest, AddressesInLogLinesCarryNoToken)
{
    // The query carries a token; the failure log line must show the token with its value emptied
    // and the other parameters kept, and the value must not appear in any log line.
    ASSERT_EQ(S_OK, host.Navigate2(UnreachableAddress() + L"?fileparam=&token=s3cr3t&source=QZ"));
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_TRUE(Logged(L"?fileparam=&token=&source=QZ failed with status"));
    EXPECT_FALSE(Logged(L"s3cr3t"));
}

}  // namespace
