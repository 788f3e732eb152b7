/*
 * Parses addresses through libcurl's CURLU handle and copies out the scheme, the lower-cased host,
 * the port, the path and the rewritten whole address, refusing any scheme but http and https. The
 * other functions rest on that one parse: IsWebAddress asks only whether it succeeds, IsOnHostList
 * compares the parsed host with each listed name in lower case, and ReadHostList splits a
 * semicolon or comma list into trimmed names.
 */
#include "WebAddress.h"

#include <curl/curl.h>

#include "TextCase.h"
#include "TextConvert.h"

#include <algorithm>
#include <memory>

namespace curlkit {
namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

bool GetPart(CURLU* url, CURLUPart part, std::string& value, unsigned int flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return false;
    value = text;
    curl_free(text);
    return true;
}

bool HasPart(CURLU* url, CURLUPart part)
{
    std::string ignored;
    return GetPart(url, part, ignored);
}

// Host names are read without regard to case; one spelling makes the written-back form one.
bool LowerHost(CURLU* url, std::string& host)
{
    const std::string lower = ToLowerText(host);
    // The host is written back into the handle before the whole address is read, so `normalized`
    // carries the lower-case host too.
    if (lower != host && curl_url_set(url, CURLUPART_HOST, lower.c_str(), 0) != CURLUE_OK)
        return false;
    host = lower;
    return true;
}

}  // namespace

bool ParseWebAddress(const std::string& url, WebAddress& address)
{
    // Cleared first, so a false return leaves an empty address.
    address = WebAddress();
    // libcurl reads the text up to its first zero byte; what follows would be read by no one.
    if (url.find('\0') != std::string::npos)
        return false;
    UrlHandle parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    WebAddress read;
    std::string port;
    if (!GetPart(parsed.get(), CURLUPART_SCHEME, read.scheme) || (read.scheme != "http" && read.scheme != "https") ||
        !GetPart(parsed.get(), CURLUPART_HOST, read.host) || !LowerHost(parsed.get(), read.host) ||
        !GetPart(parsed.get(), CURLUPART_PORT, port, CURLU_DEFAULT_PORT) ||
        !GetPart(parsed.get(), CURLUPART_PATH, read.path) ||
        !GetPart(parsed.get(), CURLUPART_URL, read.normalized, CURLU_NO_DEFAULT_PORT))
        return false;
    read.port = std::atoi(port.c_str());
    // Either part counts, whatever its text.
    read.hasUserInfo = HasPart(parsed.get(), CURLUPART_USER) || HasPart(parsed.get(), CURLUPART_PASSWORD);
    address = std::move(read);
    return true;
}

bool IsWebAddress(const std::string& url)
{
    WebAddress address;
    return ParseWebAddress(url, address);
}

bool IsWebAddress(const std::wstring& url)
{
    return IsWebAddress(WideToUtf8(url));
}

bool IsOnHostList(const std::string& url, const std::vector<std::string>& hosts)
{
    WebAddress address;
    if (!ParseWebAddress(url, address) || address.hasUserInfo)
        return false;
    // A listed name that includes a port never matches, because `host` holds no port.
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const std::string& listed) { return ToLowerText(listed) == address.host; });
}

std::vector<std::string> ReadHostList(const std::string& text)
{
    std::vector<std::string> hosts;
    size_t pos = 0;
    // The `<=` also reads the item after the last separator. For example, "a; b," gives "a" and
    // "b", and the empty item at the end is skipped.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find_first_of(";,", pos), text.size());
        const std::string host = TrimBlanks(text.substr(pos, end - pos), " \t");
        if (!host.empty())
            hosts.push_back(host);
        pos = end + 1;
    }
    return hosts;
}

}  // namespace curlkit
