// The calls a page makes on the client through "Cef_Function": a JSON object whose member
// "funcation_name" (spelled so) names the action.
#pragma once

#include <string>

enum class PageAction {
    None,         // not JSON, no name, or a name the client does not know: ignored
    OpenGame,     // "CefOpenGame": start the classic game loader with the player's token
    OpenWebGame,  // "CefOpenWebGame": show the web game in the framed game window
    MouseMove,    // "CefMouseMove": the page drags the window
};

// Names are compared byte for byte, letter case included.
PageAction PageActionOf(const std::string& json);

// True when the framed game window may show `url` (UTF-8): an http or https page without user
// information on a host whose pages may use the bridge (the browser module's allowed hosts). A game
// page elsewhere would be trusted by that window's browser as the host it was created on.
bool IsWebGameAddress(const std::string& url);
