// Fetches a document for a frame, with the request's headers on the wire.
#pragma once

#include <string>

#include "engine/CefHandlers.h"

namespace engine {

// The engine's own pages, served without the network.
extern const char kDevToolsUrl[];

struct PageResult {
    bool reached = false;  // a document arrived, whatever its HTTP status
    int status = 0;
    CefString url;  // where the document came from, after redirects
    std::string body;
    cef_errorcode_t error = ERR_NONE;
    CefString errorText;
};

// IO thread; ends early when the engine shuts down.
PageResult FetchPage(const CefRefPtr<CefRequest>& request);

}  // namespace engine
