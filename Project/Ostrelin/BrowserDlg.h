// The client's window around one embedded browser. In main mode it is the sign-in window: it loads
// the sign-in page itself and floats the close buttons over its corner. In child mode it is the
// browser inside the framed game window, which loads the game page. Either way it stays hidden
// until its page has loaded, acts on what the browser module posts to it, and ends the program when
// it closes itself through CloseAll. A close from outside (taskkill without /f) ends the program
// too, so no client runs on without a window; only the hand-over to the game window does not.
#pragma once

#include "CefBrowserObject.h"
#include "PageJson.h"

#include <UIlib.h>

#include <memory>
#include <string>

class BrowserDlg : public DuiLib::WindowImplBase {
public:
    // `owner` receives WM_CLIENT_READY and the messages this window passes on; null in main mode.
    BrowserDlg(HWND owner, bool child);
    // Closes the browser, forced, when there is one.
    ~BrowserDlg() override;

    // Shows `url` (UTF-8) in a new browser of this window.
    void LoadUrl(std::string url);
    // Lays the browser over the client area, one pixel in from every side.
    void FitBrowser();
    // Closes the close buttons and the browser; the window follows 200 ms later at the latest,
    // and with it the program.
    void CloseAll();
    void StartCloseTimer();

    // Page calls (JSON texts in the ANSI code page).
    void OnPageRequest(std::string json);
    void OpenGame(std::string json);
    void OpenWebGame(std::string json);
    // Starts the classic game loader with the token and closes the client; with an empty token it
    // does nothing.
    void StartGame(GameParams params, bool newerLoader);

protected:
    LPCTSTR GetWindowClassName() const override { return L"MainWndClass"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InitWindow() override;
    DuiLib::CDuiString GetSkinFolder() override { return L""; }
    DuiLib::CDuiString GetSkinFile() override { return L"BrowserWnd.xml"; }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override { return DuiLib::UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    virtual LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    void CreateCloseControl();
    void FollowWithCloseControl();
    void OnReady();
    void OnPageCall(WPARAM wParam);
    // True (and logged) once a request has ended this window: its close is queued behind the page
    // calls that came before, and acting on them would start the loader or the game window again.
    bool Leaving(const wchar_t* request) const;

    std::shared_ptr<CefBrowserObject> browserObject;
    HWND owner;
    bool child;
    // The floating close buttons' window. Only its handle is kept: the control deletes itself when
    // it is closed, also when the user closes it.
    HWND closeControl = nullptr;
    std::wstring exePath;
    GameParams params;
    bool closing = false;
    // Set by the first request that ends the window (the game start, the game window, CloseAll).
    bool leaving = false;
};
