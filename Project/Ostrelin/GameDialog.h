// The framed game window: a thin dark title bar (logo, title, minimise, maximise or restore,
// close) above a browser window in child mode that shows the web game. Once the sign-in window has
// gone, this window keeps the client running; when it is destroyed the program ends.
#pragma once

#include "BaseWindow.h"

#include <string>

class BrowserDlg;

class GameDialog : public BaseWindow {
public:
    // `url`: the game page, in the ANSI code page as the page request carried it.
    explicit GameDialog(std::string url);

    void Maximize();
    // Closes the child browser, then hides this window and closes it 200 ms later.
    void CloseGame();

protected:
    LPCTSTR GetWindowClassName() const override { return L"MainWndClass"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    DuiLib::CDuiString GetSkinFile() override { return L"GameWnd.xml"; }
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void CreateChildBrowser(HWND hWnd, const std::string& url);
    void ResizeChild();
    void PlaceTitleButtons();
    void ShowMaximized(bool maximized);
    int ConfirmClose();
    void SendSysCommand(WPARAM command);

    std::string url;
    DuiLib::CButtonUI* btnClose = nullptr;
    DuiLib::CButtonUI* btnMin = nullptr;
    DuiLib::CButtonUI* btnMax = nullptr;
    DuiLib::CButtonUI* btnRestore = nullptr;
    DuiLib::CLabelUI* labelLogo = nullptr;
    DuiLib::CLabelUI* labelName = nullptr;
    BrowserDlg* childBrowser = nullptr;
};
