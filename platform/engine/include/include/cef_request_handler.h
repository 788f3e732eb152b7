// Requests of a browser: which resource-request handler serves each.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_resource_request_handler.h"

// Its one method runs on the IO thread rather than the UI thread where the other client callbacks
// run, so state it shares with them needs a lock or a hop through CefPostTask.
class CefRequestHandler : public virtual CefBaseRefCounted {
public:
    typedef cef_window_open_disposition_t WindowOpenDisposition;

    // IO thread, for every request.
    virtual CefRefPtr<CefResourceRequestHandler>
    GetResourceRequestHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                              bool isNavigation, bool isDownload, const CefString& requestInitiator,
                              bool& disableDefaultHandling)
    {
        (void)browser, (void)frame, (void)request, (void)isNavigation, (void)isDownload;
        (void)requestInitiator, (void)disableDefaultHandling;
        // With the default null no resource-request handler is offered, and disableDefaultHandling
        // is left as the caller set it.
        return nullptr;
    }
};
