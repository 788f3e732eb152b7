/*
 * Maps a page's bridge call to a client action by its name member, and checks game addresses
 * against the bridge's allowed hosts.
 */
#include "PageRequest.h"

#include "JsBridgeNames.h"
#include "PageJson.h"
#include "TextConvert.h"
#include "VemoSettings.h"
#include "WebAddress.h"

#include <vector>

PageAction PageActionOf(const std::string& json)
{
    std::string name;
    if (!GetJsonString(json, "funcation_name", name))
        return PageAction::None;
    const struct {
        const std::wstring& name;
        PageAction action;
    } actions[] = {
        {JsBridgeNames::CefOpenGame, PageAction::OpenGame},
        {JsBridgeNames::CefOpenWebGame, PageAction::OpenWebGame},
        {JsBridgeNames::CefMouseMove, PageAction::MouseMove},
    };
    for (const auto& entry : actions) {
        // The known names are wide strings, converted to the ANSI code page for this byte
        // comparison.
        if (name == WideToAnsi(entry.name))
            return entry.action;
    }
    return PageAction::None;
}

bool IsWebGameAddress(const std::string& url)
{
    // The host list is read once, on the first call, and kept for the life of the process.
    static const std::vector<std::string> allowedHosts = curlkit::ReadHostList(VEMO_BRIDGE_ALLOWED_HOSTS);
    return curlkit::IsOnHostList(url, allowedHosts);
}
