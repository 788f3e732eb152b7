// A frame of a browser's page, as programs see it in either process.
#pragma once

#include <cstdint>

#include "include/cef_base.h"
#include "include/cef_process_message.h"

class CefBrowser;

class CefFrame : public CefBaseRefCounted {
public:
    virtual bool IsValid() = 0;
    virtual bool IsMain() = 0;
    virtual int64_t GetIdentifier() = 0;
    virtual CefString GetURL() = 0;
    virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
    // To the other process of the browser: PID_BROWSER from a renderer, PID_RENDERER from the browser.
    virtual void SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) = 0;
    // Any thread; runs in the frame's renderer.
    virtual void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) = 0;
    virtual void LoadURL(const CefString& url) = 0;
};
