// Documents: fetch, request headers, script contexts, page calls, pop-ups, frames and process messages.
#include "EngineTestHost.h"

namespace {

// Events other than process messages carry no list, so this gives an empty string for them instead
// of dereferencing null.
std::string Argument(const EngineEvent& event, size_t index)
{
    return event.arguments ? event.arguments->GetString(index).ToString() : std::string();
}

TEST_F(EngineTest, RendererGetsTheSwitchesTheApplicationAddedInTheBrowserProcess)
{
    ASSERT_NE(OpenBrowser("about:blank"), 0);
    EngineEvent context;
    // TestApp::OnContextCreated sends "context" with four values: whether the frame is the main
    // one, its URL, the value of kOriginSwitch, and whether the dashed switch is present.
    ASSERT_TRUE(client_->TakeMessage("context", &context));
    EXPECT_TRUE(context.arguments->GetBool(0));
    EXPECT_EQ(Argument(context, 1), "about:blank");
    // TestApp adds kOriginSwitch only when the process type is empty, so finding its value here
    // shows the renderer received it from the browser process.
    EXPECT_EQ(Argument(context, 2), "browser process");
    EXPECT_TRUE(context.arguments->GetBool(3)) << "a switch given with its own dashes keeps them";
}

TEST_F(EngineTest, PageCallsReachTheContextFunctionAndTheBrowserInOrder)
{
    std::string url = ServedUrl("/calls.html");
    ASSERT_NE(OpenBrowser(url), 0);
    EngineEvent loaded, first, second;
    // OnLoadEnd records the frame URL as the name and the HTTP status as the number.
    ASSERT_TRUE(client_->TakeKind("load-end", &loaded));
    EXPECT_TRUE(loaded.onUiThread);
    EXPECT_EQ(loaded.name, url);
    EXPECT_EQ(loaded.number, 200);
    EXPECT_TRUE(loaded.isMain);
    // Take returns the earliest recorded match, so two TakeMessage calls give the Reports in the
    // order the page sent them.
    ASSERT_TRUE(client_->TakeMessage("Report", &first));
    ASSERT_TRUE(client_->TakeMessage("Report", &second));
    EXPECT_TRUE(first.onUiThread);
    EXPECT_EQ(Argument(first, 0), "first");
    EXPECT_EQ(Argument(second, 0), "second \"quoted\" \xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST_F(EngineTest, HeadersAddedBeforeTheLoadGoOutOnTheWire)
{
    ASSERT_NE(OpenBrowser(ServedUrl("/echo-headers")), 0);
    EngineEvent beforeLoad, header, versions;
    ASSERT_TRUE(client_->TakeKind("before-load", &beforeLoad));
    // The flag is set where OnBeforeResourceLoad builds the event, so it tells which engine thread
    // ran that handler.
    EXPECT_TRUE(beforeLoad.onIoThread);
    EXPECT_EQ(beforeLoad.name, ServedUrl("/echo-headers"));
    ASSERT_TRUE(client_->TakeMessage("Report", &header));
    ASSERT_TRUE(client_->TakeMessage("Report", &versions));
    // OnBeforeResourceLoad inserts kTestHeader with this value, and the echo page sends it back
    // through Report.
    EXPECT_EQ(Argument(header, 0), "added-by-handler");
    EXPECT_EQ(Argument(versions, 0), "2") << "both pairs of one name are sent, the empty one too";
}

TEST_F(EngineTest, UnreachableServerGivesLoadError)
{
    // Port 1 on the loopback address has no listener here, so the connection is refused at once;
    // the failed URL is reported as written.
    ASSERT_NE(OpenBrowser("http://127.0.0.1:1/"), 0);
    EngineEvent failed;
    ASSERT_TRUE(client_->TakeKind("load-error", &failed));
    EXPECT_EQ(failed.number, ERR_CONNECTION_REFUSED);
    EXPECT_EQ(failed.name, "http://127.0.0.1:1/");
}

// Redirects are followed hop by hop; one to an address with a user name before "@" is refused
// instead of fetching that address's page from the host after the "@".
TEST_F(EngineTest, RedirectsAreFollowedUnlessTheyNameAUser)
{
    ASSERT_NE(OpenBrowser(ServedUrl("/redirect-to-calls")), 0);
    EngineEvent loaded, first;
    ASSERT_TRUE(client_->TakeKind("load-end", &loaded));
    EXPECT_EQ(loaded.name, ServedUrl("/calls.html")) << "the frame reports where the page came from";
    ASSERT_TRUE(client_->TakeMessage("Report", &first));
    EXPECT_EQ(Argument(first, 0), "first");
    // The calls page sends two Reports; the second is taken too, so none is left for later waits.
    ASSERT_TRUE(client_->TakeMessage("Report"));

    ASSERT_NE(OpenBrowser(ServedUrl("/redirect-to-user")), 0);
    EngineEvent failed;
    ASSERT_TRUE(client_->TakeKind("load-error", &failed));
    // A redirect the engine refuses still ends in OnLoadError, which names the address first asked
    // for.
    EXPECT_EQ(failed.number, ERR_UNSAFE_REDIRECT);
    EXPECT_EQ(failed.name, ServedUrl("/redirect-to-user"));
}

TEST_F(EngineTest, WindowOpenAsksOnBeforePopupWithTheAbsoluteAddress)
{
    // cancelPopups is true by default, so OnBeforePopup records the target and cancels the pop-up;
    // the browser id shows which page's window.open asked.
    int id = OpenBrowser(ServedUrl("/popup.html"));
    ASSERT_NE(id, 0);
    EngineEvent popup;
    ASSERT_TRUE(client_->TakeKind("popup", &popup));
    EXPECT_EQ(popup.name, ServedUrl("/opened.html"));
    EXPECT_EQ(popup.browserId, id);
}

TEST_F(EngineTest, PopupLetThroughOpensInItsOwnTopLevelWindow)
{
    // OnBeforePopup now returns false, so the engine goes on and creates the pop-up browser.
    client_->cancelPopups = false;
    int opener = OpenBrowser(ServedUrl("/popup.html"));
    ASSERT_NE(opener, 0);
    EngineEvent created, report;
    // The first "created" still queued is expected to be the pop-up, as the IsPopup check
    // requires.
    ASSERT_TRUE(client_->TakeKind("created", &created));
    CefRefPtr<CefBrowser> popup = client_->Browser(created.browserId);
    EXPECT_TRUE(popup->IsPopup());
    HWND window = popup->GetHost()->GetWindowHandle();
    EXPECT_EQ(GetAncestor(window, GA_ROOT), window);
    wchar_t caption[64] = L"";
    GetWindowTextW(window, caption, 64);
    // OnBeforePopup writes this name into the window info, and it becomes the caption of the
    // top-level window.
    EXPECT_STREQ(caption, L"engine pop-up");
    ASSERT_TRUE(client_->TakeMessage("Report", &report));
    EXPECT_EQ(report.browserId, created.browserId);
    EXPECT_EQ(Argument(report, 0), "opened");
    // Closes the pop-up by force. Only the pop-up's before-close is waited for, since the opener
    // stays open.
    popup->GetHost()->CloseBrowser(true);
    ASSERT_TRUE(client_->Take(
        [&](const EngineEvent& e) { return e.kind == "before-close" && e.browserId == created.browserId; }));
}

TEST_F(EngineTest, FrameEntryLoadsAChildFrameWithItsOwnContext)
{
    ASSERT_NE(OpenBrowser(ServedUrl("/frames.html")), 0);
    EngineEvent child, report;
    // The predicate picks out the child frame's load-end, whether it comes before or after the
    // main frame's.
    ASSERT_TRUE(client_->Take([](const EngineEvent& e) { return e.kind == "load-end" && !e.isMain; }, &child));
    EXPECT_EQ(child.name, ServedUrl("/child.html"));
    ASSERT_TRUE(client_->TakeMessage("Report", &report));
    // ReportHandler sends from the frame of the current context, so the child's Report carries
    // isMain false.
    EXPECT_FALSE(report.isMain);
    EXPECT_EQ(Argument(report, 0), "child");
}

TEST_F(EngineTest, ProcessMessagesTravelBothWays)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    ASSERT_TRUE(client_->TakeKind("load-end"));
    CefRefPtr<CefProcessMessage> ping = CefProcessMessage::Create("ping");
    ping->GetArgumentList()->SetString(0, "text \xE2\x9C\x93");
    ping->GetArgumentList()->SetInt(1, -7);
    ping->GetArgumentList()->SetBool(2, true);
    ping->GetArgumentList()->SetDouble(3, 1.5);
    // TestApp answers with "pong" and copies each argument with SetValue, so every type and the
    // escaped string bytes must come back unchanged.
    client_->Browser(id)->GetMainFrame()->SendProcessMessage(PID_RENDERER, ping);
    EngineEvent pong;
    ASSERT_TRUE(client_->TakeMessage("pong", &pong));
    EXPECT_EQ(Argument(pong, 0), "text \xE2\x9C\x93");
    EXPECT_EQ(pong.arguments->GetInt(1), -7);
    EXPECT_TRUE(pong.arguments->GetBool(2));
    // The double survives because the answer copies values instead of going through CopyArgument,
    // which would turn 1.5 into null.
    EXPECT_EQ(pong.arguments->GetDouble(3), 1.5);
}

TEST_F(EngineTest, ExecuteJavaScriptRunsInTheRendererContext)
{
    int id = OpenBrowser(ServedUrl("/plain.html"));
    ASSERT_NE(id, 0);
    ASSERT_TRUE(client_->TakeKind("load-end"));
    // The script URL is empty and the start line is 0. The script runs in the main frame's
    // context, where TestApp put external.Report.
    client_->Browser(id)->GetMainFrame()->ExecuteJavaScript("external.Report('from the host')", "", 0);
    EngineEvent report;
    ASSERT_TRUE(client_->TakeMessage("Report", &report));
    EXPECT_EQ(Argument(report, 0), "from the host");
}

TEST_F(EngineTest, PagesCallTheirGlobalFunctionsWithTypedArgumentsAndNamesOfAnObject)
{
    int id = OpenBrowser(ServedUrl("/typed.html"));
    ASSERT_NE(id, 0);
    EngineEvent report;
    ASSERT_TRUE(client_->TakeMessage("Report", &report)) << "the global names external's function itself";
    // CopyArgument keeps strings, booleans and whole numbers and turns anything else into null,
    // which is where both VTYPE_NULL entries come from.
    ASSERT_EQ(report.arguments->GetSize(), 6u);
    EXPECT_EQ(Argument(report, 0), "global");
    EXPECT_EQ(report.arguments->GetType(1), VTYPE_INT);
    EXPECT_EQ(report.arguments->GetInt(1), 7);
    EXPECT_EQ(report.arguments->GetType(2), VTYPE_NULL) << "the test's rule: not a whole number";
    EXPECT_EQ(report.arguments->GetType(3), VTYPE_BOOL);
    EXPECT_TRUE(report.arguments->GetBool(3));
    EXPECT_EQ(report.arguments->GetType(4), VTYPE_NULL);
    EXPECT_EQ(Argument(report, 5), "Report");
    // The doubled backslash leaves \' in the script, so the page sees an apostrophe inside a
    // single-quoted string.
    client_->Browser(id)->GetMainFrame()->ExecuteJavaScript("report('it\\'s from the host');", "", 0);
    ASSERT_TRUE(client_->TakeMessage("Report", &report));
    EXPECT_EQ(Argument(report, 0), "it's from the host");
}

// An address is read once, by libcurl's URL parser: the request handler is shown the form that is
// then fetched, the frame reports that same form, and a pop-up is asked about in it.
TEST_F(EngineTest, AnAddressIsCheckedFetchedAndReportedInOneForm)
{
    const std::string served = ServedUrl("");
    const std::string port = served.substr(served.rfind(':') + 1);
    const struct {
        std::string written;
        std::string read;
        std::string host;  // the Host header the page was fetched with
    } addresses[] = {
        {"HTTP://127.0.0.1:" + port + "/dir/../echo-host", served + "/echo-host", "127.0.0.1:" + port},
        {served + "/./echo-host?a=1#top", served + "/echo-host?a=1#top", "127.0.0.1:" + port},
        {"http://0x7f.1:" + port + "/echo-host", served + "/echo-host", "127.0.0.1:" + port},
        // Everything before "@" is a user name, backslashes included: the page comes from localhost.
        {served + "\\x@localhost:" + port + "/echo-host", served + "\\x@localhost:" + port + "/echo-host",
         "localhost:" + port},
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.written);
        // The upper-case scheme, the dot segments and the short hex host must each come back as
        // served plus the path; the query and fragment stay in the read form.
        ASSERT_NE(OpenBrowser(address.written), 0);
        EngineEvent beforeLoad, loaded, report;
        ASSERT_TRUE(client_->TakeKind("before-load", &beforeLoad));
        EXPECT_EQ(beforeLoad.name, address.read);
        ASSERT_TRUE(client_->TakeKind("load-end", &loaded));
        EXPECT_EQ(loaded.name, address.read);
        ASSERT_TRUE(client_->TakeMessage("Report", &report));
        EXPECT_EQ(Argument(report, 0), address.host);
    }
    // The pop-up page's target is expected in the same read form as the loads above.
    ASSERT_NE(OpenBrowser(ServedUrl("/popup-written.html")), 0);
    EngineEvent popup;
    ASSERT_TRUE(client_->TakeKind("popup", &popup));
    EXPECT_EQ(popup.name, ServedUrl("/opened.html"));
}

TEST_F(EngineTest, HttpsPagesMayChainToTheCaFileOfTheSettings)
{
    // SecureUrl serves over https; the load must finish with status 200 and then the page's
    // Report.
    ASSERT_NE(OpenBrowser(SecureUrl("/calls.html")), 0);
    EngineEvent loaded;
    ASSERT_TRUE(client_->TakeKind("load-end", &loaded));
    EXPECT_EQ(loaded.number, 200);
    EXPECT_TRUE(client_->TakeMessage("Report"));
}

TEST(EngineHttpsTest, APageWhoseCertificateChainsToNoTrustedCaDoesNotLoad)
{
    // Runs this test program again as its own process with the probe switch; the test passes only
    // if that process exits with 0.
    EXPECT_EQ(RunSelf(L"--engine-test-wrong-ca-probe"), 0);
}

}  // namespace
