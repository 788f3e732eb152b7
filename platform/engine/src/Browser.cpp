/*
 * Opens, closes and links browsers on the engine's UI thread, and keeps each open browser alive
 * through its entry in a static list until OnWindowDestroyed removes it. Create makes the browser
 * and its main frame, then Open starts the renderer and the window. Only after both succeed is the
 * browser listed, reported through OnAfterCreated and sent to its address. Calls that may come
 * from other threads post their work to the UI thread and carry a counted reference to the
 * browser, so it lives until that work runs. A window's close ends in DestroyWindow, and
 * OnWindowDestroyed then takes the browser apart.
 */
#include "Browser.h"

#include <algorithm>

#include "BrowserWindow.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "Wire.h"

namespace engine {

namespace {

// Pre-incremented in the constructor, so the first browser gets id 1 and no browser gets 0.
std::atomic<int> lastBrowserId{0};

// UI thread: every browser whose window is open; the entry keeps the browser alive until it closes.
std::vector<CefRefPtr<Browser>>& OpenBrowsers()
{
    static std::vector<CefRefPtr<Browser>> browsers;
    return browsers;
}

CefRefPtr<CefLifeSpanHandler> LifeSpanHandlerOf(const CefRefPtr<CefClient>& client)
{
    return client ? client->GetLifeSpanHandler() : nullptr;
}

}  // namespace

Browser::Browser(CefRefPtr<CefClient> client, bool isPopup) : id_(++lastBrowserId), isPopup_(isPopup), client_(client)
{
    mainFrame_ = new BrowserFrame(this, kMainFrameId, true);
    frames_[kMainFrameId] = mainFrame_;
}

void Browser::Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url, bool isPopup,
                     CefRefPtr<Browser> devToolsOf)
{
    CefRefPtr<Browser> browser = new Browser(client, isPopup);
    // The main frame holds a counted reference back to the browser, so Detach breaks that cycle
    // and lets the failed browser be freed. Clearing hasDevTools_ lets ShowDevTools try again.
    if (!browser->Open(windowInfo)) {
        browser->mainFrame_->Detach();
        if (devToolsOf)
            devToolsOf->hasDevTools_ = false;
        return;
    }
    if (devToolsOf) {
        devToolsOf->devTools_ = browser;
        browser->devToolsOf_ = devToolsOf;
    }
    // The list entry is made before OnAfterCreated, so the handler already sees a browser that
    // counts as open. An empty url leaves the window without a document.
    OpenBrowsers().push_back(browser);
    if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client))
        handler->OnAfterCreated(browser.get());
    if (!url.empty())
        browser->Navigate(browser->mainFrame_, url);
}

// The renderer first: a window whose renderer cannot start is never shown to the program.
bool Browser::Open(const CefWindowInfo& windowInfo)
{
    Browser* self = this;
    // The callback takes its own counted reference before posting, so the browser outlives the
    // frame's trip to OnRendererFrame on the UI thread.
    if (!renderer_.Start(id_, [self](std::string frame) {
            CefRefPtr<Browser> browser(self);
            State().ui.Post([browser, frame] { browser->OnRendererFrame(frame); });
        }))
        return false;
    window_ = CreateBrowserWindow(windowInfo, this);
    if (!window_) {
        LogError(L"Cannot create a browser window: error " + std::to_wstring(GetLastError()));
        // Without a window the renderer would be left running for a browser that is never shown.
        renderer_.Stop();
        return false;
    }
    return true;
}

void Browser::CloseAll()
{
    // Iterates a copy, because OnWindowDestroyed erases entries from the list itself.
    std::vector<CefRefPtr<Browser>> open = OpenBrowsers();
    for (const CefRefPtr<Browser>& browser : open) {
        if (HWND window = browser->window_)
            DestroyWindow(window);
    }
}

void Browser::CloseBrowser(bool forceClose)
{
    CefRefPtr<Browser> self(this);
    State().ui.Post([self, forceClose] { self->Close(forceClose); });
}

// Without force, the first request asks the client and then the top-level window; the close that
// follows from there (or a second request) goes through.
void Browser::Close(bool force)
{
    HWND window = window_;
    if (!window)
        return;
    if (force || closeRequested_) {
        DestroyWindow(window);
        return;
    }
    closeRequested_ = true;
    CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client_);
    // A handler that returns true closes the browser its own way. closeRequested_ is already set,
    // so its next request destroys the window.
    if (handler && handler->DoClose(this))
        return;
    PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
}

void Browser::OnWindowDestroyed()
{
    // Erasing the list entry at the end can drop the last other reference, and self keeps the
    // object alive until the function returns.
    CefRefPtr<Browser> self(this);
    // Cleared first, so posted tasks such as SetFocus, RunMenuCommand and the ShowDevTools task
    // see the browser as closed.
    window_ = nullptr;
    if (devTools_ && devTools_->window_)
        DestroyWindow(devTools_->window_);
    renderer_.Stop();
    // When a developer-tools browser closes, its owner forgets it, so ShowDevTools can open a new
    // one.
    if (devToolsOf_) {
        devToolsOf_->devTools_ = nullptr;
        devToolsOf_->hasDevTools_ = false;
        devToolsOf_ = nullptr;
    }
    // Frames still held elsewhere stay valid objects, but from now on their work is skipped.
    for (auto& entry : frames_)
        entry.second->Detach();
    frames_.clear();
    if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client_))
        handler->OnBeforeClose(this);
    auto& open = OpenBrowsers();
    open.erase(std::remove(open.begin(), open.end(), self), open.end());
}

void Browser::SetFocus(bool focus)
{
    CefRefPtr<Browser> self(this);
    State().ui.Post([self, focus] {
        HWND window = self->window_;
        if (!window)
            return;
        HWND focused = GetFocus();
        if (focus)
            ::SetFocus(window);
        else if (focused && (focused == window || IsChild(window, focused)))
            ::SetFocus(nullptr);
    });
}

void Browser::ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings&,
                           const CefPoint&)
{
    // The exchange claims the single developer-tools slot, so a second call returns at once. Each
    // later failure puts the flag back: a failed post, a closed browser, or a failed Create.
    if (hasDevTools_.exchange(true))
        return;
    CefRefPtr<Browser> self(this);
    bool posted = State().ui.Post([self, windowInfo, client] {
        if (!self->window_) {
            self->hasDevTools_ = false;
            return;
        }
        Create(windowInfo, client, kDevToolsUrl, true, self);
    });
    if (!posted)
        hasDevTools_ = false;
}

void Browser::CloseDevTools()
{
    CefRefPtr<Browser> self(this);
    State().ui.Post([self] {
        // Forced, so the client's DoClose is not asked.
        if (self->devTools_)
            self->devTools_->Close(true);
    });
}

bool Browser::SendToRenderer(const std::string& frame)
{
    if (renderer_.Send(frame))
        return true;
    LogError(L"A frame for the renderer of browser " + std::to_wstring(id_) + L" could not be sent");
    return false;
}

}  // namespace engine

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                                   const CefBrowserSettings&, CefRefPtr<CefDictionaryValue>,
                                   CefRefPtr<CefRequestContext>)
{
    // True means only that creation was queued; a later failure in Create is not reported to the
    // caller.
    if (!engine::State().running)
        return false;
    return engine::State().ui.Post(
        [windowInfo, client, url] { engine::Browser::Create(windowInfo, client, url, false, nullptr); });
}
