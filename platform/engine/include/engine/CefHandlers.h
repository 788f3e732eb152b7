// The handlers a client may offer; each callback names the engine thread it runs on.
#pragma once

#include "CefBrowser.h"
#include "CefKeyEvent.h"
#include "CefMenuModel.h"
#include "CefRequest.h"

enum cef_window_open_disposition_t {
    WOD_UNKNOWN,
    WOD_CURRENT_TAB,
    WOD_NEW_FOREGROUND_TAB,
    WOD_NEW_BACKGROUND_TAB,
    WOD_NEW_POPUP,
    WOD_NEW_WINDOW,
};

struct CefPopupFeatures {
    int x = 0;
    int xSet = 0;
    int y = 0;
    int ySet = 0;
    int width = 0;
    int widthSet = 0;
    int height = 0;
    int heightSet = 0;
};

// Network error codes given to OnLoadError.
enum cef_errorcode_t {
    ERR_NONE = 0,
    ERR_FAILED = -2,
    ERR_ABORTED = -3,
    ERR_TIMED_OUT = -7,
    ERR_CONNECTION_REFUSED = -102,
    ERR_NAME_NOT_RESOLVED = -105,
    ERR_INVALID_URL = -300,
    ERR_UNKNOWN_URL_SCHEME = -302,
};

// The engine raises no display, drag or script-dialog events; clients may still name these handlers.
class CefDisplayHandler : public virtual CefBaseRefCounted {};
class CefDragHandler : public virtual CefBaseRefCounted {};
class CefJSDialogHandler : public virtual CefBaseRefCounted {};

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

class CefLoadHandler : public virtual CefBaseRefCounted {
public:
    typedef cef_errorcode_t ErrorCode;

    // UI thread, once the frame's document and its script context are ready; whatever the HTTP status.
    virtual void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode)
    {
        (void)browser, (void)frame, (void)httpStatusCode;
    }
    // UI thread, when the document could not be fetched at all.
    virtual void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                             const CefString& errorText, const CefString& failedUrl)
    {
        (void)browser, (void)frame, (void)errorCode, (void)errorText, (void)failedUrl;
    }
};

class CefContextMenuHandler : public virtual CefBaseRefCounted {
public:
    // UI thread, before every context menu; the handler may change the model.
    virtual void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model)
    {
        (void)browser, (void)frame, (void)params, (void)model;
    }
    // UI thread. Return true to show the menu yourself and answer through the callback;
    // false lets the engine show it as a system menu.
    virtual bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model,
                                CefRefPtr<CefRunContextMenuCallback> callback)
    {
        (void)browser, (void)frame, (void)params, (void)model, (void)callback;
        return false;
    }
    // UI thread. True when the handler carried the command out.
    virtual bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                      CefRefPtr<CefContextMenuParams> params, int commandId,
                                      cef_event_flags_t eventFlags)
    {
        (void)browser, (void)frame, (void)params, (void)commandId, (void)eventFlags;
        return false;
    }
};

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

class CefRequestHandler : public virtual CefBaseRefCounted {
public:
    // IO thread, for every request.
    virtual CefRefPtr<CefResourceRequestHandler>
    GetResourceRequestHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                              bool isNavigation, bool isDownload, const CefString& requestInitiator,
                              bool& disableDefaultHandling)
    {
        (void)browser, (void)frame, (void)request, (void)isNavigation, (void)isDownload;
        (void)requestInitiator, (void)disableDefaultHandling;
        return nullptr;
    }
};
