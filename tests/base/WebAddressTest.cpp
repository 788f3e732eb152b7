// The one reading of a web address: libcurl's URL parser, and the form it writes the address back in.
#include "WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected reading: host lowered and without user information, port taken from the scheme when
// absent, dot segments removed from the path, and the written-back form.
struct Reading {
    const char* url;
    const char* host;
    int port;
    const char* path;
    bool hasUserInfo;
    const char* normalized;
};

// The user name keeps its case while scheme and host are lowered, an empty path becomes /, and
// 0x7f.1 reads as 127.0.0.1.
const Reading kReadings[] = {
    {"HTTP://User:pw@[::1]:8080?q", "[::1]", 8080, "/", true, "http://User:pw@[::1]:8080/?q"},
    {"https://Game.Example.TEST/a/./b/../c.html#x", "game.example.test", 443, "/a/c.html", false,
     "https://game.example.test/a/c.html#x"},
    {"https://game.example.test:443/", "game.example.test", 443, "/", false, "https://game.example.test/"},
    {"http://0x7f.1:8080/", "127.0.0.1", 8080, "/", false, "http://127.0.0.1:8080/"},
    // A host ends only at "/", "?" or "#": the backslash and what precedes "@" are a user name.
    {"https://allowed.test\\x@other.test/p.html", "other.test", 443, "/p.html", true,
     "https://allowed.test\\x@other.test/p.html"},
    {"https://signin.test\\v3\\web\\oauth_signin@other.test/", "other.test", 443, "/", true,
     "https://signin.test\\v3\\web\\oauth_signin@other.test/"},
    {"https://other.test/x\\y?a=\xE9\xA1\xB5", "other.test", 443, "/x\\y", false,
     "https://other.test/x\\y?a=\xE9\xA1\xB5"},
};

TEST(WebAddressTest, ReadsAddressesAsLibcurlFetchesThem)
{
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(r.url);
        curlkit::WebAddress address;
        ASSERT_TRUE(curlkit::ParseWebAddress(r.url, address));
        EXPECT_EQ(r.host, address.host);
        EXPECT_EQ(r.port, address.port);
        EXPECT_EQ(r.path, address.path);
        EXPECT_EQ(r.hasUserInfo, address.hasUserInfo);
        EXPECT_EQ(r.normalized, address.normalized);
        curlkit::WebAddress again;
        // Reading the written-back form again must give the same text.
        ASSERT_TRUE(curlkit::ParseWebAddress(address.normalized, again));
        EXPECT_EQ(address.normalized, again.normalized) << "the written-back form reads the same";
    }
}

TEST(WebAddressTest, RefusesOtherSchemesAndWhatLibcurlCannotRead)
{
    curlkit::WebAddress address;
    // Refused: a missing host, ports that are hex or out of range, backslashes in the separator or
    // host, schemes other than http and https, blanks, raw line breaks, an unclosed IPv6 bracket
    // and empty text.
    for (const char* bad : {"https://", "https://host:0x/", "https://host:99999/", "https:\\\\host/", "ftp://host/",
                            "file:///C:/windows/win.ini", "no address", "https://ho st/", "https://host/a b",
                            "https://host/\r\n", "https://bad\\host/", "https://[::1/", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(curlkit::ParseWebAddress(bad, address));
    }
    // 33 counts through the final slash, so the zero byte stays inside the string.
    EXPECT_FALSE(curlkit::ParseWebAddress(std::string("https://allowed.test\0@other.test/", 33), address))
        << "a zero byte would end the text libcurl reads";
}

// Who may be trusted by host: only an address read one way, without a user name before its host.
TEST(WebAddressTest, AnAddressIsOnAHostListOnlyWithoutUserInformation)
{
    // Blanks are trimmed, both ; and , separate entries, the empty last entry is dropped and each
    // name keeps its case.
    const std::vector<std::string> hosts = curlkit::ReadHostList(" game.example.test ; CDN.example.test,");
    ASSERT_EQ((std::vector<std::string>{"game.example.test", "CDN.example.test"}), hosts);
    // Matching ignores case and port.
    for (const char* url :
         {"https://game.example.test/web.html?token=t", "http://GAME.example.test:8080/", "https://cdn.example.test/x"})
        EXPECT_TRUE(curlkit::IsOnHostList(url, hosts)) << url;
    // Any user information rules an address out, even text before a backslash that looks like an
    // allowed host. A longer host, a name in the query, a file address and text with no scheme do
    // not match either.
    for (const char* url : {"https://other.test/web.html", "https://game.example.test\\x@other.test/web.html",
                            "https://user@game.example.test/", "https://game.example.test.other.test/",
                            "https://other.test/?game.example.test", "file:///C:/game.example.test/web.html",
                            "game.example.test/web.html", ""})
        EXPECT_FALSE(curlkit::IsOnHostList(url, hosts)) << url;
}

}  // namespace
