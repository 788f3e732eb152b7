// The rules by which the browser module trusts pages and pop-ups, and the page call it composes.
#include <gtest/gtest.h>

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
    {"https://SIGNIN.example.test:443/v3/web/oauth_signin/step2", true},
    {"https://other.example.test/?next=https://signin.example.test/v3/web/oauth_signin", false},
    {"https://other.example.test/v3/web/oauth_signin", false},
    {"http://signin.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test:8443/v3/web/oauth_signin", false},
    {"https://signin.example.test/v3/web/", false},
    {"https://signin.example.test/other?https://signin.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test@other.example.test/v3/web/oauth_signin", false},
    {"https://signin.example.test.other.example.test/v3/web/oauth_signin", false},
    {"https://other.example.test\\@signin.example.test/v3/web/oauth_signin", false},
    {"javascript:https://signin.example.test/v3/web/oauth_signin", false},
    {"", false},
};

TEST(PopupRule, OnlyTheSignInPageByItsSchemeHostPortAndPath)
{
    for (const PopupCase& c : kPopups) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(c.opens, IsSignInPopup(c.target, kSignIn));
    }
}

struct SenderCase {
    const char* frameUrl;
    const char* creationUrl;
    bool allowed;
};

const SenderCase kSenders[] = {
    {"https://game.example.test/login", "", true},
    {"http://GAME.example.test:8080/x?y", "", true},
    {"https://cdn.example.test/frame.html", "https://game.example.test/", true},
    {"https://play.partner.test/game", "https://play.partner.test/start?from=game", true},
    {"https://evil.example.test/game", "https://play.partner.test/start", false},
    {"https://game.example.test.evil.test/", "", false},
    {"https://evil.test/?host=game.example.test", "", false},
    {"https://game.example.test@evil.test/", "", false},
    {"file:///C:/Users/player/game.html", "file:///C:/Users/player/game.html", false},
    {"about:blank", "", false},
    {"data:text/html,<p>game.example.test</p>", "", false},
    {"devtools://devtools/inspector.html", "", false},
    {"", "https://game.example.test/", false},
};

TEST(BridgeSender, WebPagesOfAllowedHostsOrOfTheBrowsersOwnHost)
{
    const std::vector<std::string> allowed = ReadHostList(" game.example.test ; cdn.example.test,");
    ASSERT_EQ((std::vector<std::string>{"game.example.test", "cdn.example.test"}), allowed);
    for (const SenderCase& c : kSenders) {
        SCOPED_TRACE(std::string(c.frameUrl) + " created as " + c.creationUrl);
        EXPECT_EQ(c.allowed, IsAllowedBridgeSender(c.frameUrl, c.creationUrl, allowed));
    }
}

TEST(WebAddress, ReadsPortsHostsAndPaths)
{
    WebAddress address;
    ASSERT_TRUE(ParseWebAddress("HTTP://User:pw@[::1]:8080?q", address));
    EXPECT_EQ("http", address.scheme);
    EXPECT_EQ("[::1]", address.host);
    EXPECT_EQ(8080, address.port);
    EXPECT_EQ("/", address.path);
    for (const char* bad : {"https://", "https://host:0/", "https://host:99999/", "https://host:8x/", "https:host/",
                            "ftp://host/", "no address"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWebAddress(bad, address));
    }
}

TEST(JsCallText, WritesTheArgumentAsOneQuotedString)
{
    EXPECT_EQ(L"onLogin('it\\'s a \\\\ path\\r\\nand \\u2028\\u2029 too');",
              ComposeJsCall(L"onLogin", L"it's a \\ path\r\nand \u2028\u2029 too"));
    EXPECT_EQ(L"f('');", ComposeJsCall(L"f", L""));
}

TEST(JsCallText, RefusesNamesThatAreNotIdentifiersAndCallsTooLong)
{
    for (const wchar_t* name : {L"", L"alert('x');f", L"1f", L"a.b", L"f()", L"f g"})
        EXPECT_EQ(L"", ComposeJsCall(name, L"x")) << name;
    const std::wstring fits(kMaxJsCallLength - 6, L'a');  // f('...'); adds six characters
    EXPECT_EQ(kMaxJsCallLength, ComposeJsCall(L"f", fits).size());
    EXPECT_EQ(L"", ComposeJsCall(L"f", fits + L"a"));
}

}  // namespace
