// A browser and its host side, as programs see them in either process.
#pragma once

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_request_context.h"

class CefClient;

class CefBrowserHost;

class CefBrowser : public CefBaseRefCounted {
public:
    // Null in a renderer: the host side lives in the browser process only.
    virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
    virtual int GetIdentifier() = 0;
    virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
    virtual bool IsPopup() = 0;
    virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
};

class CefBrowserHost : public CefBaseRefCounted {
public:
    // Any thread. Returns at once; the browser arrives on the engine's UI thread through the
    // client's OnAfterCreated. False when the engine is not running.
    ENGINE_EXPORT static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                            const CefString& url, const CefBrowserSettings& settings,
                                            CefRefPtr<CefDictionaryValue> extraInfo,
                                            CefRefPtr<CefRequestContext> requestContext);

    virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
    // Any thread. Without force the client's DoClose is asked first; when it lets the engine
    // go on, the top-level window receives WM_CLOSE and the browser closes with it.
    virtual void CloseBrowser(bool forceClose) = 0;
    // Any thread. True gives the browser's window the keyboard focus; false takes it away when the
    // browser has it, and leaves it alone elsewhere.
    virtual void SetFocus(bool focus) = 0;
    virtual HWND GetWindowHandle() = 0;
    virtual CefRefPtr<CefClient> GetClient() = 0;
    virtual CefRefPtr<CefRequestContext> GetRequestContext() = 0;
    virtual void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                              const CefBrowserSettings& settings, const CefPoint& inspectElementAt) = 0;
    virtual void CloseDevTools() = 0;
    virtual bool HasDevTools() = 0;
};
