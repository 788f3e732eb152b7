/*
 * Holds the browser-process side of a frame. The browser reference and the address sit behind a
 * lock, because any thread may call these methods. Work that needs the browser goes to the UI
 * thread through OnUi, and it is skipped once Detach has cleared the reference. Messages and
 * scripts are encoded as wire frames tagged with the frame's id, and the browser's SendToRenderer
 * carries them to the renderer.
 */
#include "BrowserFrame.h"

#include "Browser.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "Wire.h"

namespace engine {

bool BrowserFrame::IsValid()
{
    std::lock_guard<std::mutex> hold(lock_);
    return browser_ != nullptr;
}

CefString BrowserFrame::GetURL()
{
    std::lock_guard<std::mutex> hold(lock_);
    return url_;
}

void BrowserFrame::SetURL(const CefString& url)
{
    std::lock_guard<std::mutex> hold(lock_);
    url_ = url;
}

CefRefPtr<CefBrowser> BrowserFrame::GetBrowser()
{
    std::lock_guard<std::mutex> hold(lock_);
    // Null after Detach.
    return browser_.get();
}

void BrowserFrame::Detach()
{
    std::lock_guard<std::mutex> hold(lock_);
    browser_ = nullptr;
}

void BrowserFrame::OnUi(std::function<void(CefRefPtr<Browser>)> work)
{
    CefRefPtr<BrowserFrame> self(this);
    State().ui.Post([self, work] {
        CefRefPtr<Browser> browser;
        {
            std::lock_guard<std::mutex> hold(self->lock_);
            // The reference is copied under the lock and the work runs outside it, so the work may
            // call frame methods that take the lock again, such as GetURL.
            browser = self->browser_;
        }
        if (browser)
            work(browser);
    });
}

void BrowserFrame::SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message)
{
    // Only the renderer can be reached from here; any other target or a null message is logged and
    // dropped.
    if (target != PID_RENDERER || !message) {
        LogError(L"A browser-process frame sends messages to its renderer only");
        return;
    }
    std::string frame = WireWriter(WireKind::ProcessMessage).Int(id_).Message(message).Data();
    OnUi([frame](CefRefPtr<Browser> browser) { browser->SendToRenderer(frame); });
}

void BrowserFrame::ExecuteJavaScript(const CefString& code, const CefString&, int)
{
    std::string frame = WireWriter(WireKind::RunScript).Int(id_).Text(code).Data();
    OnUi([frame](CefRefPtr<Browser> browser) { browser->SendToRenderer(frame); });
}

void BrowserFrame::LoadURL(const CefString& url)
{
    CefRefPtr<Browser> browser;
    {
        std::lock_guard<std::mutex> hold(lock_);
        browser = browser_;
    }
    // Loading in a detached frame does nothing.
    if (browser)
        browser->Navigate(this, url);
}

}  // namespace engine
