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
