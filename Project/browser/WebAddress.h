// The parts of a web address that decide who a page or a pop-up belongs to.
#pragma once

#include <string>

struct WebAddress {
    std::string scheme;  // lower case, without ":"
    std::string host;    // lower case, without user information; "[...]" kept for IPv6
    int port = 0;        // as written, else the scheme's default (80 for http, 443 for https)
    std::string path;    // from the first "/", without query or fragment; "/" when none is written
};

// Reads an http or https address (UTF-8). False for any other scheme and for an address without a
// host or with a port that is not a number from 1 to 65535.
bool ParseWebAddress(const std::string& url, WebAddress& address);
