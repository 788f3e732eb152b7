#include "BridgeSender.h"

#include <algorithm>
#include <cctype>

#include "WebAddress.h"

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

}  // namespace

bool IsAllowedBridgeSender(const std::string& frameUrl, const std::string& creationUrl,
                           const std::vector<std::string>& allowedHosts)
{
    WebAddress sender, created;
    if (!ParseWebAddress(frameUrl, sender))
        return false;
    if (ParseWebAddress(creationUrl, created) && created.host == sender.host)
        return true;
    return std::any_of(allowedHosts.begin(), allowedHosts.end(),
                       [&](const std::string& host) { return Lower(host) == sender.host; });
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
