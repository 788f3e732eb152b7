/*
 * Records the engine callbacks the tests care about as EngineEvents in one locked queue, and lets
 * the test thread wait for and remove matching events. Engine threads call Record, which appends
 * an event and signals an auto-reset event. Take scans the queue under the lock; if nothing
 * matches, it waits on that event or on window input, dispatches this thread's messages and scans
 * again until its deadline. OnAfterCreated keeps each browser so a test can map an id back to it.
 * Some handlers also steer the engine: pop-ups, keys, the context menu and request headers.
 */
#include "TestClient.h"

#include <algorithm>

const char kTestHeader[] = "X-Engine-Test";

// The event is auto-reset and starts unsignaled: each SetEvent releases one wait, and a signal set
// between a scan and the wait is not lost.
TestClient::TestClient() : recorded_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

TestClient::~TestClient()
{
    CloseHandle(recorded_);
}

void TestClient::Record(EngineEvent event)
{
    std::lock_guard<std::mutex> hold(lock_);
    events_.push_back(std::move(event));
    // The event is signaled after the push, so a woken Take finds the new entry.
    SetEvent(recorded_);
}

testing::AssertionResult TestClient::Take(const std::function<bool(const EngineEvent&)>& match, EngineEvent* taken,
                                          DWORD timeoutMs, const std::string& what)
{
    // With timeoutMs 0 the deadline is the current time, so Take makes one scan and then fails.
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            // find_if works in queue order, so it gives the earliest recorded match; later matches
            // stay for later takes.
            auto found = std::find_if(events_.begin(), events_.end(), match);
            if (found != events_.end()) {
                if (taken)
                    *taken = *found;
                events_.erase(found);
                return testing::AssertionSuccess() << "took " << what;
            }
        }
        // The lock is already released here, which matters because Pending takes the same
        // non-recursive mutex.
        ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return testing::AssertionFailure()
                   << "waited " << timeoutMs << " ms for " << what << "; the events not taken: " << Pending();
        // Waits no later than the deadline. The result is not checked because the loop scans again
        // either way.
        MsgWaitForMultipleObjects(1, &recorded_, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG message;
        // Dispatches every queued message, so messages posted to windows this thread owns are
        // handled while the test waits.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

testing::AssertionResult TestClient::TakeKind(const std::string& kind, EngineEvent* taken)
{
    return Take([&](const EngineEvent& e) { return e.kind == kind; }, taken, 20000, "the event \"" + kind + "\"");
}

testing::AssertionResult TestClient::TakeMessage(const std::string& name, EngineEvent* taken)
{
    return Take([&](const EngineEvent& e) { return e.kind == "message" && e.name == name; }, taken, 20000,
                "the process message \"" + name + "\"");
}

std::string TestClient::Pending()
{
    std::lock_guard<std::mutex> hold(lock_);
    std::string seen;
    for (const EngineEvent& e : events_)
        seen += (seen.empty() ? "" : ", ") + e.kind + (e.name.empty() ? "" : " " + e.name) + " (browser " +
                std::to_string(e.browserId) + ")";
    return seen.empty() ? "none" : seen;
}

CefRefPtr<CefBrowser> TestClient::Browser(int id)
{
    std::lock_guard<std::mutex> hold(lock_);
    // A linear search over every browser created so far; it returns null if no browser with that
    // id was seen.
    for (const auto& browser : browsers_) {
        if (browser->GetIdentifier() == id)
            return browser;
    }
    return nullptr;
}

bool TestClient::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefProcessId,
                                          CefRefPtr<CefProcessMessage> message)
{
    // Keeps the message's argument list for the test to read; isMain belongs to the frame that
    // sent it.
    Record({"message", browser->GetIdentifier(), message->GetName().ToString(), message->GetArgumentList(), 0,
            frame->IsMain()});
    return true;
}

bool TestClient::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, const CefString& targetUrl,
                               const CefString&, CefLifeSpanHandler::WindowOpenDisposition, bool,
                               const CefPopupFeatures&, CefWindowInfo& windowInfo, CefRefPtr<CefClient>&,
                               CefBrowserSettings&, CefRefPtr<CefDictionaryValue>&, bool*)
{
    // Sets the caption that the pop-up's top-level window will get.
    CefString(&windowInfo.window_name) = "engine pop-up";
    Record({"popup", browser->GetIdentifier(), targetUrl.ToString(), nullptr, 0, false});
    // Returning true cancels the pop-up after it has been recorded.
    return cancelPopups;
}

void TestClient::OnAfterCreated(CefRefPtr<CefBrowser> browser)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The browser is added before the event is recorded, so a test that takes "created" can
        // look it up at once.
        browsers_.push_back(browser);
    }
    Record({"created", browser->GetIdentifier(), "", nullptr, 0, false});
}

bool TestClient::DoClose(CefRefPtr<CefBrowser> browser)
{
    Record({"do-close", browser->GetIdentifier(), "", nullptr, 0, false});
    // Returning false lets the engine go on closing the browser, which leads to OnBeforeClose.
    return false;
}

void TestClient::OnBeforeClose(CefRefPtr<CefBrowser> browser)
{
    Record({"before-close", browser->GetIdentifier(), "", nullptr, 0, false});
}

void TestClient::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode)
{
    Record(
        {"load-end", browser->GetIdentifier(), frame->GetURL().ToString(), nullptr, httpStatusCode, frame->IsMain()});
}

void TestClient::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                             const CefString&, const CefString& failedUrl)
{
    Record({"load-error", browser->GetIdentifier(), failedUrl.ToString(), nullptr, errorCode, frame->IsMain()});
}

bool TestClient::OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle, bool*)
{
    // The event type goes into name as a decimal string, and the Windows key code goes into
    // number.
    Record({"pre-key", browser->GetIdentifier(), std::to_string(event.type), nullptr, event.windows_key_code, false});
    return handleKeysBeforePage;
}

bool TestClient::OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle)
{
    Record({"key", browser->GetIdentifier(), std::to_string(event.type), nullptr, event.windows_key_code, false});
    // Every key that reaches this handler is consumed.
    return true;
}

void TestClient::OnBeforeContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>,
                                     CefRefPtr<CefMenuModel> model)
{
    // Drops the engine's default entries, so the menu holds exactly this one item.
    model->Clear();
    model->AddItem(MENU_ID_USER_FIRST + 2, "tools");
}

// Stands in for the user: picks the first entry.
bool TestClient::RunContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>,
                                CefRefPtr<CefMenuModel> model, CefRefPtr<CefRunContextMenuCallback> callback)
{
    // Returning true tells the engine the menu is handled here, so no menu is shown. Continue runs
    // the chosen command, which reaches OnContextMenuCommand.
    callback->Continue(model->GetCommandIdAt(0), EVENTFLAG_NONE);
    return true;
}

bool TestClient::OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                                      CefRefPtr<CefContextMenuParams>, int commandId, cef_event_flags_t)
{
    Record({"menu-command", browser->GetIdentifier(), "", nullptr, commandId, false});
    return true;
}

CefRefPtr<CefResourceRequestHandler> TestClient::GetResourceRequestHandler(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                                           CefRefPtr<CefRequest>, bool, bool,
                                                                           const CefString&, bool&)
{
    // The client itself handles every resource request, so OnBeforeResourceLoad sees every load.
    return this;
}

// Adds a header of its own and a second "version" beside the one the request may carry.
TestClient::ReturnValue TestClient::OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                         CefRefPtr<CefRequest> request, CefRefPtr<CefCallback>)
{
    // The browser id is 0 because no browser is recorded for before-load; tests match these events
    // by kind and URL.
    Record({"before-load", 0, request->GetURL().ToString(), nullptr, 0, false});
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    // The header map is a multimap, so insert adds entries beside existing ones of the same name.
    // "version" therefore ends up with at least these two values, one of them empty.
    headers.insert({kTestHeader, "added-by-handler"});
    headers.insert({"version", "1"});
    headers.insert({"version", ""});
    // SetHeaderMap replaces the request's headers with the whole edited map.
    request->SetHeaderMap(headers);
    // The load continues at once, and the callback is not kept.
    return RV_CONTINUE;
}
