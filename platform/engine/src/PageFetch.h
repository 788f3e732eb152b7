// Fetches a document for a frame, with the request's headers on the wire.
#pragma once

#include <string>

#include "include/cef_client.h"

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

// The one form of an address that the client's handlers are shown, that is fetched and that the
// frame then reports: an http or https address as libcurl's URL parser reads and writes it back
// (dot segments resolved, host in lower case); any other address as it is.
CefString NormalPageAddress(const CefString& url);

// IO thread; ends early when the engine shuts down.
PageResult FetchPage(const CefRefPtr<CefRequest>& request);

}  // namespace engine
