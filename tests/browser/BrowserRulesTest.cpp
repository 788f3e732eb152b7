// The rules by which the browser module trusts pages and pop-ups, and the page call it composes.
#include <gtest/gtest.h>

#include "AddressRule.h"
#include "BridgeSender.h"
#include "JsCallText.h"
#include "PopupRule.h"
#include "WebAddress.h"

namespace {

const char kSignIn[] = "https://signin.example.test/v3/web/oauth_signin";

struct PopupCase {
    const char* target;
    bool opens;
};

const PopupCase kPopups[] = {
    {"https://signin.example.test/v3/web/oauth_signin", true},
    {"https://signin.example.test/v3/web/oauth_signin?client=7&state=x", true},
    {"https://SIGNIN.example.test:443/v3/web/oauth_signin/", true},
    {"https://signin.example.test/v3/web/oauth_signin#top", true},
    {"https://signin.example.test/v3/web/x/../oauth_signin", true},
    {"https://other.example.test/?next=https://signin.example.test/v3/web/oauth_signin", false},
    {"https://other.example.test/v3/web/oauth_signin", false},
    {"http://signin.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test:8443/v3/web/oauth_signin", false},
    {"https://signin.example.test/v3/web/", false},
    {"https://signin.example.test/other?https://signin.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test.other.example.test/v3/web/oauth_signin", false},
    {"javascript:https://signin.example.test/v3/web/oauth_signin", false},
    {"", false},
    // The path is the sign-in page's, not one that begins with it.
    {"https://signin.example.test/v3/web/oauth_signinX", false},
    {"https://signin.example.test/v3/web/oauth_signin/step2", false},
    {"https://signin.example.test/v3/web/oauth_signin//", false},
    // Read as libcurl fetches them: everything before "@" is a user name, backslashes included.
    {"https://signin.example.test\\v3\\web\\oauth_signin@other.example.test/", false},
    {"https://signin.example.test\\v3\\web\\oauth_signin@other.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test\\@other.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test%5Cv3@other.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test:443@other.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test@other.example.test/v3/web/oauth_signin", false},
    {"https://other.example.test\\@signin.example.test/v3/web/oauth_signin", false},
    {"https://user:pw@signin.example.test/v3/web/oauth_signin", false},
    {"https://@signin.example.test/v3/web/oauth_signin", false},
};

TEST(PopupRuleTest, OnlyTheSignInPageByItsSchemeHostPortAndExactPath)
{
    for (const PopupCase& c : kPopups) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(c.opens, IsSignInPopup(c.target, kSignIn));
    }
}

const char* const kAddressesWithUserInfo[] = {
    "https://game.example.test\\x@other.example.test/p.html",
    "https://signin.example.test\\v3\\web\\oauth_signin@other.example.test/",
    "HTTP://user@game.example.test/",
    "https://:@game.example.test/",
};

TEST(AddressRuleTest, PagesFramesAndPopupsWithAUserNameOrPasswordAreRefused)
{
    for (const char* url : kAddressesWithUserInfo)
        EXPECT_TRUE(IsRefusedAddress(url)) << url;
    for (const char* url : {"https://game.example.test/p.html?next=a@b", "https://game.example.test/a@b/c",
                            "about:blank", "mailto:user@example.test", "devtools://devtools/inspector.html"})
        EXPECT_FALSE(IsRefusedAddress(url)) << url;
}

struct SenderCase {
    const char* frameUrl;
    const char* creationUrl;
    BridgeTrust trust;
};

const SenderCase kSenders[] = {
    {"https://game.example.test/login", "", BridgeTrust::Full},
    {"http://GAME.example.test:8080/x?y", "", BridgeTrust::Full},
    {"https://cdn.example.test/frame.html", "https://game.example.test/", BridgeTrust::Full},
    // The creation host alone is trusted only for the framed game window's own calls.
    {"https://play.partner.test/game", "https://play.partner.test/start?from=game", BridgeTrust::FramedWindowCalls},
    {"https://evil.example.test/game", "https://play.partner.test/start", BridgeTrust::None},
    {"https://game.example.test.evil.test/", "", BridgeTrust::None},
    {"https://evil.test/?host=game.example.test", "", BridgeTrust::None},
    {"https://game.example.test@evil.test/", "", BridgeTrust::None},
    {"file:///C:/Users/player/game.html", "file:///C:/Users/player/game.html", BridgeTrust::None},
    {"about:blank", "", BridgeTrust::None},
    {"data:text/html,<p>game.example.test</p>", "", BridgeTrust::None},
    {"devtools://devtools/inspector.html", "", BridgeTrust::None},
    {"", "https://game.example.test/", BridgeTrust::None},
    // One reading of the host, libcurl's: what is fetched from other.test is other.test's page.
    {"https://game.example.test\\x@other.test/p.html", "", BridgeTrust::None},
    {"https://game.example.test\\@other.test/p.html", "", BridgeTrust::None},
    {"https://game.example.test%5C@other.test/p.html", "", BridgeTrust::None},
    {"https://game.example.test:443\\x@other.test/p.html", "", BridgeTrust::None},
    {"https://other.test\\x@game.example.test/p.html", "", BridgeTrust::None},
    {"https://play.partner.test\\x@other.test/p.html", "https://play.partner.test/", BridgeTrust::None},
    {"https://other.test/p.html", "https://play.partner.test\\x@other.test/", BridgeTrust::None},
    {"https://user:pw@game.example.test/", "", BridgeTrust::None},
};

TEST(BridgeSenderTest, WebPagesOfAllowedHostsFullyAndOfTheBrowsersOwnHostForTheFramedWindow)
{
    const std::vector<std::string> allowed = curlkit::ReadHostList(" game.example.test ; cdn.example.test,");
    ASSERT_EQ((std::vector<std::string>{"game.example.test", "cdn.example.test"}), allowed);
    for (const SenderCase& c : kSenders) {
        SCOPED_TRACE(std::string(c.frameUrl) + " created as " + c.creationUrl);
        EXPECT_EQ(static_cast<int>(c.trust), static_cast<int>(BridgeTrustOf(c.frameUrl, c.creationUrl, allowed)));
    }
}

TEST(BridgeSenderTest, TheFramedWindowsPageMayOnlyMoveItsWindow)
{
    EXPECT_TRUE(IsFramedWindowCall(L"Cef_Function", R"({"funcation_name":"CefMouseMove"})"));
    for (const char* text : {R"({"funcation_name":"CefOpenGame","token":"t"})",
                             R"({"funcation_name":"CefOpenWebGame","token":"t","url":"https://other.test/"})",
                             R"({"funcation_name":"cefmousemove"})", "CefMouseMove", ""})
        EXPECT_FALSE(IsFramedWindowCall(L"Cef_Function", text)) << text;
    EXPECT_FALSE(IsFramedWindowCall(L"CefOderRequest", R"({"funcation_name":"CefMouseMove"})"));
}

TEST(JsCallTextTest, WritesTheArgumentAsOneQuotedString)
{
    EXPECT_EQ(L"onLogin('it\\'s a \\\\ path\\r\\nand \\u2028\\u2029 too');",
              ComposeJsCall(L"onLogin", L"it's a \\ path\r\nand \u2028\u2029 too"));
    EXPECT_EQ(L"f('');", ComposeJsCall(L"f", L""));
}

TEST(JsCallTextTest, RefusesNamesThatAreNotIdentifiersAndCallsTooLong)
{
    for (const wchar_t* name : {L"", L"alert('x');f", L"1f", L"a.b", L"f()", L"f g"})
        EXPECT_EQ(L"", ComposeJsCall(name, L"x")) << name;
    const std::wstring fits(kMaxJsCallLength - 6, L'a');  // f('...'); adds six characters
    EXPECT_EQ(kMaxJsCallLength, ComposeJsCall(L"f", fits).size());
    EXPECT_EQ(L"", ComposeJsCall(L"f", fits + L"a"));
}

}  // namespace
