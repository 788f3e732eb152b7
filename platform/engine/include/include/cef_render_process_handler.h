// A renderer's side of the application.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"

class CefRenderProcessHandler : public virtual CefBaseRefCounted {
public:
    // Renderer main thread, once the renderer serves its browser.
    virtual void OnBrowserCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDictionaryValue> extraInfo)
    {
        (void)browser, (void)extraInfo;
    }
    // Renderer main thread, for each new document of each frame, before its page script runs.
    virtual void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefV8Context> context)
    {
        (void)browser, (void)frame, (void)context;
    }
    // Renderer main thread, when a frame's document is replaced.
    virtual void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefV8Context> context)
    {
        (void)browser, (void)frame, (void)context;
    }
    // Renderer main thread, for a message from the browser process. True when handled.
    virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                          CefProcessId sourceProcess, CefRefPtr<CefProcessMessage> message)
    {
        (void)browser, (void)frame, (void)sourceProcess, (void)message;
        return false;
    }
};
