// A client that records what the engine reports, for the tests to wait on from their own thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_client.h"
#include "include/cef_task.h"

// One recorded callback. Which fields are filled depends on kind, and unused fields keep their
// defaults.
struct EngineEvent {
    std::string kind;  // "created", "load-end", "load-error", "message", "popup", "do-close",
                       // "before-close", "pre-key", "key", "menu-command", "before-load"
    int browserId = 0;
    std::string name;  // message name, URL or error text
    // Set only for "message" events and null for every other kind, which is why readers check it
    // first.
    CefRefPtr<CefListValue> arguments;
    int number = 0;  // HTTP status, error code, key code or command id
    // For loads and messages, whether the frame concerned is the main one; the other kinds leave
    // it false.
    bool isMain = false;
    // Default member initializers run where the event is built, inside the handler that calls
    // Record. The flags therefore capture that handler's thread, and copies carry them along.
    bool onUiThread = CefCurrentlyOn(TID_UI);  // where the engine called the handler
    bool onIoThread = CefCurrentlyOn(TID_IO);
};

// One object serves as every handler the engine asks for: each Get...Handler returns this, so all
// callbacks share one queue and one browser list.
class TestClient : public CefClient,
                   public CefLifeSpanHandler,
                   public CefLoadHandler,
                   public CefKeyboardHandler,
                   public CefContextMenuHandler,
                   public CefRequestHandler,
                   public CefResourceRequestHandler {
public:
    TestClient();
    ~TestClient() override;

    CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
    CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
    CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return this; }
    CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
    CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
    bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefProcessId source,
                                  CefRefPtr<CefProcessMessage> message) override;

    bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                       const CefString& targetFrameName, CefLifeSpanHandler::WindowOpenDisposition disposition,
                       bool userGesture, const CefPopupFeatures& features, CefWindowInfo& windowInfo,
                       CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                       CefRefPtr<CefDictionaryValue>& extraInfo, bool* noJavascriptAccess) override;
    void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
    bool DoClose(CefRefPtr<CefBrowser> browser) override;
    void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

    void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
    void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                     const CefString& errorText, const CefString& failedUrl) override;

    bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent,
                       bool* isKeyboardShortcut) override;
    bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent) override;

    void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                             CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) override;
    bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model,
                        CefRefPtr<CefRunContextMenuCallback> callback) override;
    bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefContextMenuParams> params, int commandId,
                              cef_event_flags_t eventFlags) override;

    CefRefPtr<CefResourceRequestHandler> GetResourceRequestHandler(CefRefPtr<CefBrowser> browser,
                                                                   CefRefPtr<CefFrame> frame,
                                                                   CefRefPtr<CefRequest> request, bool isNavigation,
                                                                   bool isDownload, const CefString& initiator,
                                                                   bool& disableDefaultHandling) override;
    ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) override;

    // Waits, answering this thread's window messages, for the first event not yet taken that
    // matches; takes it. After the time-out a failure that names `what` and the events not taken.
    testing::AssertionResult Take(const std::function<bool(const EngineEvent&)>& match, EngineEvent* taken = nullptr,
                                  DWORD timeoutMs = 20000, const std::string& what = "a matching event");
    // Calls Take matching on kind, with 20 seconds to wait.
    testing::AssertionResult TakeKind(const std::string& kind, EngineEvent* taken = nullptr);
    // Matches events of kind "message" by the message's name.
    testing::AssertionResult TakeMessage(const std::string& name, EngineEvent* taken = nullptr);
    // Returns null for an id not seen in OnAfterCreated.
    CefRefPtr<CefBrowser> Browser(int id);

    // Read in OnBeforePopup: true records and cancels each pop-up, false lets it open. Set it
    // before loading the page that opens the pop-up.
    bool cancelPopups = true;
    // Read in OnPreKeyEvent: true consumes each key there, and false passes it to the page and
    // then to OnKeyEvent.
    bool handleKeysBeforePage = true;

private:
    // Called from engine threads; it appends under lock_ and then signals recorded_.
    void Record(EngineEvent event);
    // The events not taken yet, as "kind name (browser id)", for a failure to show.
    std::string Pending();

    // Guards events_ and browsers_, which engine threads and the test thread both touch.
    std::mutex lock_;
    // Holds events in the order they were recorded; Take removes only the entry it returns.
    std::vector<EngineEvent> events_;
    // Holds a reference to each browser created through this client; shown code only adds to it.
    std::vector<CefRefPtr<CefBrowser>> browsers_;
    // Created in the constructor and closed in the destructor.
    HANDLE recorded_;

    IMPLEMENT_REFCOUNTING(TestClient);
};
