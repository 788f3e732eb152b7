// Which pages may use the bridge to the host program, and how far. A page of another site, shown in a
// frame or a pop-up, must not be able to start the game with a token of its choosing.
#pragma once

#include <string>
#include <vector>

enum class BridgeTrust {
    None,               // the call is dropped
    FramedWindowCalls,  // only the calls the framed game window's own page makes (see IsFramedWindowCall)
    Full,               // every call reaches the host
};

// How far the frame that sent a bridge call (`frameUrl`, UTF-8) is trusted: fully when it is an http
// or https page on a host of `allowedHosts` (compared without regard to case); for the framed game
// window's own calls when it is on the host of `creationUrl`, the address the host program gave the
// browser when it created it (empty for pop-ups and tools); else not at all. Addresses that carry a
// user name or password are never trusted: a host may only be read one way.
BridgeTrust BridgeTrustOf(const std::string& frameUrl, const std::string& creationUrl,
                          const std::vector<std::string>& allowedHosts);

// True for a call the framed game window's page makes to move its window: "Cef_Function" whose text,
// in the form the host will read (`hostText`), is a JSON object whose "funcation_name" is "CefMouseMove".
bool IsFramedWindowCall(const std::wstring& bridgeName, const std::string& hostText);
