// Keys pressed in a browser.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefKeyboardHandler : public virtual CefBaseRefCounted {
public:
    // UI thread, before the page sees the key. True consumes it.
    virtual bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent,
                               bool* isKeyboardShortcut)
    {
        (void)browser, (void)event, (void)osEvent, (void)isKeyboardShortcut;
        return false;
    }
    // UI thread, after the page left the key alone. True consumes it.
    virtual bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent)
    {
        (void)browser, (void)event, (void)osEvent;
        return false;
    }
};
