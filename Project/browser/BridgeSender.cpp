/*
 * Decides how far a bridge sender is trusted from its frame's host, the allowed hosts and the
 * creation host, and picks out the window-move call.
 */
#include "BridgeSender.h"

#include <JsBridgeNames.h>
#include <PageJson.h>
#include <TextConvert.h>
#include <WebAddress.h>

namespace {

// The host of an http or https address without user information; empty for any other.
std::string TrustableHost(const std::string& url)
{
    curlkit::WebAddress address;
    return curlkit::ParseWebAddress(url, address) && !address.hasUserInfo ? address.host : std::string();
}

}  // namespace

BridgeTrust BridgeTrustOf(const std::string& frameUrl, const std::string& creationUrl,
                          const std::vector<std::string>& allowedHosts)
{
    const std::string sender = TrustableHost(frameUrl);
    if (sender.empty())
        return BridgeTrust::None;
    // The allowed hosts are checked before the creation host, so an allowed host gets full trust
    // even inside the framed window.
    if (curlkit::IsOnHostList(frameUrl, allowedHosts))
        return BridgeTrust::Full;
    return sender == TrustableHost(creationUrl) ? BridgeTrust::FramedWindowCalls : BridgeTrust::None;
}

bool IsFramedWindowCall(const std::wstring& bridgeName, const std::string& hostText)
{
    std::string action;
    return bridgeName == JsBridgeNames::Cef_Function && GetJsonString(hostText, "funcation_name", action) &&
           action == WideToAnsi(JsBridgeNames::CefMouseMove);
}
