// A browser, its frames and its host side, as programs see them in either process.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "CefProcessMessage.h"
#include "CefSettings.h"

class CefBrowser;
class CefClient;

struct CefPoint {
    CefPoint() = default;
    CefPoint(int px, int py) : x(px), y(py) {}
    int x = 0;
    int y = 0;
};

// How the engine creates a browser's window: exactly this style, caption, place and parent.
class CefWindowInfo {
public:
    void SetAsChild(HWND parent, RECT rect)
    {
        style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
        parent_window = parent;
        x = rect.left;
        y = rect.top;
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    void SetAsPopup(HWND parent, const CefString& name)
    {
        style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
        parent_window = parent;
        x = y = width = height = CW_USEDEFAULT;
        window_name = name;
    }

    DWORD ex_style = 0;
    CefString window_name;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HWND parent_window = nullptr;
};

// Preferences shared by the browsers of one context; this engine keeps one global context.
class ENGINE_EXPORT CefRequestContext : public CefBaseRefCounted {
public:
    static CefRefPtr<CefRequestContext> GetGlobalContext();

    bool HasPreference(const CefString& name);
    CefRefPtr<CefValue> GetPreference(const CefString& name);
    // Any thread. A null value removes the preference.
    bool SetPreference(const CefString& name, CefRefPtr<CefValue> value, CefString& error);

private:
    CefRequestContext() = default;

    std::mutex lock_;
    std::map<CefString, CefRefPtr<CefValue>> preferences_;

    IMPLEMENT_REFCOUNTING(CefRequestContext);
};

class CefFrame : public CefBaseRefCounted {
public:
    virtual bool IsValid() = 0;
    virtual bool IsMain() = 0;
    virtual int64_t GetIdentifier() = 0;
    virtual CefString GetURL() = 0;
    virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
    // To the other process of the browser: PID_BROWSER from a renderer, PID_RENDERER from the browser.
    virtual void SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) = 0;
    // Any thread; runs in the frame's renderer.
    virtual void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) = 0;
    virtual void LoadURL(const CefString& url) = 0;
};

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
