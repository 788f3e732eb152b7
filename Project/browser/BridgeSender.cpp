#include "BridgeSender.h"

#include <JsBridgeNames.h>
#include <PageJson.h>
#include <TextConvert.h>
#include <WebAddress.h>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The host of an http or https address without user information; empty for any other.
std::string TrustableHost(const std::string& url)
{
    curlkit::WebAddress address;
    return curlkit::ParseWebAddress(url, address) && !address.hasUserInfo ? address.host : std::string();
}

bool IsListed(const std::string& host, const std::vector<std::string>& hosts)
{
    return !host.empty() &&
           std::any_of(hosts.begin(), hosts.end(), [&](const std::string& listed) { return Lower(listed) == host; });
}

}  // namespace

BridgeTrust BridgeTrustOf(const std::string& frameUrl, const std::string& creationUrl,
                          const std::vector<std::string>& allowedHosts)
{
    const std::string sender = TrustableHost(frameUrl);
    if (sender.empty())
        return BridgeTrust::None;
    if (IsListed(sender, allowedHosts))
        return BridgeTrust::Full;
    return sender == TrustableHost(creationUrl) ? BridgeTrust::FramedWindowCalls : BridgeTrust::None;
}

bool IsOnAllowedHost(const std::string& url, const std::vector<std::string>& allowedHosts)
{
    return IsListed(TrustableHost(url), allowedHosts);
}

bool IsFramedWindowCall(const std::wstring& bridgeName, const std::string& hostText)
{
    std::string action;
    return bridgeName == JsBridgeNames::Cef_Function && GetJsonString(hostText, "funcation_name", action) &&
           action == WideToAnsi(JsBridgeNames::CefMouseMove);
}

std::vector<std::string> ReadHostList(const std::string& text)
{
    std::vector<std::string> hosts;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find_first_of(";,", pos), text.size());
        const std::string host = Trim(text.substr(pos, end - pos));
        if (!host.empty())
            hosts.push_back(host);
        pos = end + 1;
    }
    return hosts;
}
