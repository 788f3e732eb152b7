/*
 * Splits an http or https address into the parts that decide its origin: the scheme, the
 * lower-cased host, the port (defaulted from the scheme) and the path. ParseWebAddress takes the
 * scheme up to the first colon and turns backslashes into slashes. It cuts the authority at the
 * first slash, question mark or hash, drops everything up to its last "@", and hands the rest to
 * ReadHostAndPort. The path then runs up to the query or fragment.
 */
#include "WebAddress.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ReadPort(const std::string& text, int& port)
{
    // Allowing at most five digits keeps stoi from overflowing. "08080" reads as 8080, while 0 and
    // 70000 fail the range test.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port", the user information already gone.
bool ReadHostAndPort(const std::string& text, WebAddress& address)
{
    size_t hostEnd = text.size();
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        hostEnd = close + 1;
    } else {
        // find returns npos when there is no colon, so min makes the host the whole text.
        hostEnd = std::min(text.find(':'), text.size());
    }
    address.host = Lower(text.substr(0, hostEnd));
    if (hostEnd < text.size()) {
        // Text after "]" must begin with a colon, so "[::1]x" fails.
        if (text[hostEnd] != ':' || !ReadPort(text.substr(hostEnd + 1), address.port))
            return false;
    }
    return !address.host.empty();
}

}  // namespace

bool ParseWebAddress(const std::string& url, WebAddress& address)
{
    address = WebAddress();
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    address.scheme = Lower(url.substr(0, colon));
    if (address.scheme != "http" && address.scheme != "https")
        return false;
    address.port = address.scheme == "https" ? 443 : 80;
    // Browsers read a backslash as a slash in web addresses, so a host ends at either.
    std::string rest = url.substr(colon + 1);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    const size_t start = rest.find_first_not_of('/');
    // A start of 0 means no slash followed the scheme, as in "http:host", and that address is
    // refused.
    if (start == std::string::npos || start == 0)
        return false;
    const size_t authorityEnd = std::min(rest.find_first_of("/?#", start), rest.size());
    std::string authority = rest.substr(start, authorityEnd - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    if (!ReadHostAndPort(authority, address))
        return false;
    const size_t pathEnd = std::min(rest.find_first_of("?#", authorityEnd), rest.size());
    address.path = rest.substr(authorityEnd, pathEnd - authorityEnd);
    if (address.path.empty())
        address.path = "/";
    return true;
}
