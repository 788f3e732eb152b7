// A browser in the browser process: its window on the engine's UI thread, its frames, its renderer.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "BrowserFrame.h"
#include "PageFetch.h"
#include "RendererProcess.h"
#include "include/cef_client.h"

namespace engine {

class Browser : public CefBrowser, public CefBrowserHost {
public:
    // UI thread. Reports the new browser through OnAfterCreated; on failure nothing follows.
    static void Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url, bool isPopup,
                       CefRefPtr<Browser> devToolsOf);
    // UI thread: closes every browser still open.
    static void CloseAll();

    CefRefPtr<CefBrowserHost> GetHost() override { return this; }
    int GetIdentifier() override { return id_; }
    bool IsSame(CefRefPtr<CefBrowser> that) override { return that && that->GetIdentifier() == id_; }
    bool IsPopup() override { return isPopup_; }
    CefRefPtr<CefFrame> GetMainFrame() override { return mainFrame_; }

    CefRefPtr<CefBrowser> GetBrowser() override { return this; }
    void CloseBrowser(bool forceClose) override;
    void SetFocus(bool focus) override;
    HWND GetWindowHandle() override { return window_; }
    CefRefPtr<CefClient> GetClient() override { return client_; }
    CefRefPtr<CefRequestContext> GetRequestContext() override { return CefRequestContext::GetGlobalContext(); }
    void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings,
                      const CefPoint& inspectElementAt) override;
    void CloseDevTools() override;
    bool HasDevTools() override { return hasDevTools_; }

    // Any thread: fetches the document on the IO thread and hands it to the renderer.
    void Navigate(CefRefPtr<BrowserFrame> frame, const CefString& url);
    // UI thread.
    bool SendToRenderer(const std::string& frame);
    bool OnKeyMessage(MSG& message);
    void OnContextMenu(POINT screen);
    void RunMenuCommand(CefRefPtr<CefContextMenuParams> params, int commandId, cef_event_flags_t flags);
    void Close(bool force);
    void OnWindowDestroyed();

private:
    Browser(CefRefPtr<CefClient> client, bool isPopup);
    bool Open(const CefWindowInfo& windowInfo);

    void LoadOnIo(CefRefPtr<BrowserFrame> frame, CefRefPtr<CefRequest> request);
    void FetchOnIo(CefRefPtr<BrowserFrame> frame, CefRefPtr<CefRequest> request);
    void CommitDocument(CefRefPtr<BrowserFrame> frame, const PageResult& page);
    void FailLoad(CefRefPtr<BrowserFrame> frame, cef_errorcode_t error, const CefString& text, const CefString& url);
    void OnRendererFrame(const std::string& data);
    CefRefPtr<BrowserFrame> FrameById(int64_t id);
    void OpenPopup(CefRefPtr<BrowserFrame> frame, const CefString& url);
    void OpenSubFrame(const CefString& url);

    const int id_;
    const bool isPopup_;
    CefRefPtr<CefClient> client_;
    CefRefPtr<BrowserFrame> mainFrame_;
    std::map<int64_t, CefRefPtr<BrowserFrame>> frames_;  // UI thread
    int64_t nextFrameId_ = 2;                            // UI thread
    std::atomic<HWND> window_{nullptr};
    RendererProcess renderer_;
    bool closeRequested_ = false;  // UI thread
    std::atomic<bool> hasDevTools_{false};
    CefRefPtr<Browser> devTools_;    // UI thread
    CefRefPtr<Browser> devToolsOf_;  // UI thread

    IMPLEMENT_REFCOUNTING(Browser);
};

}  // namespace engine
