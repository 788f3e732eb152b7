// A browser and its frames as its renderer holds them.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "RendererInbox.h"
#include "include/cef_app.h"

namespace engine {

class RendererBrowser;

class RendererFrame : public CefFrame {
public:
    RendererFrame(RendererBrowser* browser, int64_t id, bool isMain) : browser_(browser), id_(id), isMain_(isMain) {}

    bool IsValid() override { return true; }
    bool IsMain() override { return isMain_; }
    int64_t GetIdentifier() override { return id_; }
    CefString GetURL() override { return url_; }
    CefRefPtr<CefBrowser> GetBrowser() override;
    void SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) override;
    // The frame's script is the page-call language of this engine; see PageCalls.h.
    void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;
    void LoadURL(const CefString& url) override;

    // A new document: the old context is released, a new one created for the document's script.
    void LoadDocument(const CefString& url, const std::string& document);

private:
    RendererBrowser* browser_;  // the browser outlives its frames: it lives until the renderer ends
    const int64_t id_;
    const bool isMain_;
    CefString url_;
    CefRefPtr<CefV8Context> context_;

    IMPLEMENT_REFCOUNTING(RendererFrame);
};

class RendererBrowser : public CefBrowser {
public:
    RendererBrowser(int id, HANDLE toBrowser, CefRefPtr<CefRenderProcessHandler> handler);

    CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
    int GetIdentifier() override { return id_; }
    bool IsSame(CefRefPtr<CefBrowser> that) override { return that && that->GetIdentifier() == id_; }
    bool IsPopup() override { return false; }
    CefRefPtr<CefFrame> GetMainFrame() override;

    // Serves the browser process until it closes the pipe.
    void Serve(HANDLE fromBrowser);
    bool SendToBrowser(const std::string& frame);
    // Main thread, for a page's pause: false, at once, when the browser process closes the pipe.
    bool Pause(unsigned milliseconds);
    CefRefPtr<CefRenderProcessHandler> Handler() const { return handler_; }

private:
    CefRefPtr<RendererFrame> Frame(int64_t id, bool isMain);
    void Dispatch(const std::string& data);

    const int id_;
    HANDLE toBrowser_;
    CefRefPtr<CefRenderProcessHandler> handler_;
    std::map<int64_t, CefRefPtr<RendererFrame>> frames_;
    RendererInbox* inbox_ = nullptr;  // while Serve runs

    IMPLEMENT_REFCOUNTING(RendererBrowser);
};

}  // namespace engine
