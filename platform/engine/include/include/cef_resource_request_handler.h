// One resource request, just before it goes on the wire.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_callback.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"

class CefResourceRequestHandler : public virtual CefBaseRefCounted {
public:
    typedef cef_return_value_t ReturnValue;

    // IO thread, just before the request goes on the wire: headers set here are sent.
    virtual ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback)
    {
        (void)browser, (void)frame, (void)request, (void)callback;
        return RV_CONTINUE;
    }
};
