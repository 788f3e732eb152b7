// A browser's life: pop-ups, creation and closing. Each callback names the engine thread it runs on.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefClient;

class CefLifeSpanHandler : public virtual CefBaseRefCounted {
public:
    typedef cef_window_open_disposition_t WindowOpenDisposition;

    // UI thread. Return true to cancel the pop-up; with false the engine opens it with the window
    // information, client and settings as the handler left them.
    virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                               const CefString& targetFrameName, WindowOpenDisposition targetDisposition,
                               bool userGesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                               CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                               CefRefPtr<CefDictionaryValue>& extraInfo, bool* noJavascriptAccess)
    {
        (void)browser, (void)frame, (void)targetUrl, (void)targetFrameName, (void)targetDisposition;
        (void)userGesture, (void)popupFeatures, (void)windowInfo, (void)client, (void)settings;
        (void)extraInfo, (void)noJavascriptAccess;
        return false;
    }
    // UI thread, once the browser's window and renderer exist.
    virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) { (void)browser; }
    // UI thread, on a close that is not forced. False lets the engine send WM_CLOSE to the
    // top-level window; true means the client closes that window itself.
    virtual bool DoClose(CefRefPtr<CefBrowser> browser)
    {
        (void)browser;
        return false;
    }
    // UI thread, after the window is gone and the renderer has ended.
    virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) { (void)browser; }
};
