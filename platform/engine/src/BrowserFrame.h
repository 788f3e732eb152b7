// A frame of a browser, as the browser process holds it.
#pragma once

#include <functional>
#include <mutex>

#include "include/cef_browser.h"

namespace engine {

class Browser;

class BrowserFrame : public CefFrame {
public:
    BrowserFrame(CefRefPtr<Browser> browser, int64_t id, bool isMain) : id_(id), isMain_(isMain), browser_(browser) {}

    bool IsValid() override;
    bool IsMain() override { return isMain_; }
    int64_t GetIdentifier() override { return id_; }
    CefString GetURL() override;
    CefRefPtr<CefBrowser> GetBrowser() override;
    void SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) override;
    void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;
    void LoadURL(const CefString& url) override;

    void SetURL(const CefString& url);
    // The browser has closed: the frame stays valid as an object and does nothing more.
    void Detach();
    int httpStatus = 0;  // UI thread: status of the document being loaded

private:
    // Runs the frame's work on the UI thread, while the frame still has its browser.
    void OnUi(std::function<void(CefRefPtr<Browser>)> work);

    const int64_t id_;
    const bool isMain_;
    std::mutex lock_;
    CefRefPtr<Browser> browser_;
    CefString url_;

    IMPLEMENT_REFCOUNTING(BrowserFrame);
};

}  // namespace engine
