// Web addresses read once, by libcurl's own URL parser. What a program checks about an address (its
// host, its path, whether it carries a user name) is then what libcurl fetches: a second parser of
// our own would read some addresses differently (a backslash before "@", say) and let a page of one
// host pass as another.
#pragma once

#include <string>
#include <vector>

namespace curlkit {

struct WebAddress {
    std::string scheme;        // "http" or "https"
    bool hasUserInfo = false;  // a user name or password stood before "@", even an empty one
    std::string host;          // lower case; "[...]" for IPv6; IPv4 in dotted decimal
    int port = 0;              // as written, else the scheme's (80 or 443)
    std::string path;          // "." and ".." segments resolved; "/" when none is written
    // The whole address as libcurl writes it back, host in lower case and the scheme's own port left
    // out: the one form that is checked, fetched and reported as the page's address.
    std::string normalized;
};

// Reads an http or https address (UTF-8) as libcurl does. False for any other scheme and for what
// libcurl refuses: no host, a bad port, a malformed host, blanks or control characters, a zero byte.
bool ParseWebAddress(const std::string& url, WebAddress& address);

// True when ParseWebAddress reads `url`: the one test of "is this a web address" for every program
// and layer. The wide form reads the text as UTF-8.
bool IsWebAddress(const std::string& url);
bool IsWebAddress(const std::wstring& url);

// True when `url` (UTF-8) is an http or https address without user information whose host is on
// `hosts` (compared without regard to case; a host, not a port).
bool IsOnHostList(const std::string& url, const std::vector<std::string>& hosts);

// The hosts of a list written as "host1;host2" or "host1,host2" (blanks around names ignored).
std::vector<std::string> ReadHostList(const std::string& text);

}  // namespace curlkit
