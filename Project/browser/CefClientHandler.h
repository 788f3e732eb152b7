// The one engine client of a process: every browser of the module, every pop-up it lets through and
// the developer tools use it. It keeps the live browsers by host window, and it tells the host what
// happens in them through the window messages of CefHostMessages.h.
#pragma once

#include "include/cef_client.h"

#include "BridgeSender.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Both the life-span and the request handler name the pop-up disposition type, so it is written
// with the handler it belongs to.
class CefClientHandler : public CefClient,
                         public CefDisplayHandler,
                         public CefLifeSpanHandler,
                         public CefLoadHandler,
                         public CefContextMenuHandler,
                         public CefKeyboardHandler,
                         public CefDragHandler,
                         public CefRequestHandler,
                         public CefJSDialogHandler,
                         public CefResourceRequestHandler {
public:
    CefClientHandler();

    CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
    CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
    CefRefPtr<CefDragHandler> GetDragHandler() override { return this; }
    CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() override { return this; }
    CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return this; }
    CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
    CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
    CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
    bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefProcessId sourceProcess,
                                  CefRefPtr<CefProcessMessage> message) override;

    bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                       const CefString& targetFrameName, CefLifeSpanHandler::WindowOpenDisposition targetDisposition,
                       bool userGesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                       CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                       CefRefPtr<CefDictionaryValue>& extraInfo, bool* noJavascriptAccess) override;
    void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
    bool DoClose(CefRefPtr<CefBrowser> browser) override;
    void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

    void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
    void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                     const CefString& errorText, const CefString& failedUrl) override;

    void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                             CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) override;
    bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefContextMenuParams> params, int commandId,
                              cef_event_flags_t eventFlags) override;
    bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent) override;

    CefRefPtr<CefResourceRequestHandler> GetResourceRequestHandler(CefRefPtr<CefBrowser> browser,
                                                                   CefRefPtr<CefFrame> frame,
                                                                   CefRefPtr<CefRequest> request, bool isNavigation,
                                                                   bool isDownload, const CefString& requestInitiator,
                                                                   bool& disableDefaultHandling) override;
    ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) override;

    // Host's UI thread: the browser shown in `parent`; when it has none, the browser listed first.
    CefRefPtr<CefBrowser> FindBrowser(HWND parent);
    // Host's UI thread, before asking the engine for a browser of `parent`: the address it will show
    // first, whose host may use the bridge in that browser.
    void RememberCreationUrl(HWND parent, const std::string& url);
    void RegisterMessageHandlers();
    void OnOderRequest(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments);
    void OnCefFunction(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments);
    void ShowDevToolsWindow(CefRefPtr<CefBrowser> browser);

private:
    BridgeTrust TrustOf(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame);

    std::map<HWND, CefRefPtr<CefBrowser>> browserMap;
    std::mutex browserMapLock;
    // Under browserMapLock: addresses given to CreateBrowser, by host window until the browser
    // arrives (a later request for the same window replaces one whose browser never came), then by
    // browser identifier until it closes.
    std::map<HWND, std::string> pendingCreationUrls;
    std::map<int, std::string> creationUrls;
    // Written once, while constructed, before any engine thread reads them.
    std::string cefVersion;
    std::string clientVersion;
    std::vector<std::string> allowedBridgeHosts;

    IMPLEMENT_REFCOUNTING(CefClientHandler);
};

// The process's one client handler, created on first use and kept to the end of the process.
CefRefPtr<CefClientHandler> SharedClientHandler();

// The host window of a browser: the parent of the browser's own window (null for pop-ups and tools).
HWND GetHostParentWindow(CefRefPtr<CefBrowser> browser);

// How a refused page or pop-up is named in the log: its scheme and host only, for its address may
// carry a player's token or a password.
std::wstring SenderOfAddress(const std::string& url);
