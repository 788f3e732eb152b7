// The loader's main window, from the skin "GameLoader.xml". It holds the values of the command JSON
// and chooses the mode: direct (tokenLogin "1": start the launcher at once and close) or web (show
// the game page and wait for its "open_game"). Destroying it ends the process.
#pragma once

#include "HandlerNesting.h"
#include "LoaderResources.h"

#include <UIlib.h>
#include <json/forwards.h>

#include <memory>
#include <string>

// The kit's DUI_DECLARE_MESSAGE_MAP() names these two types without their namespace.
using DuiLib::DUI_MSGMAP;
using DuiLib::DUI_MSGMAP_ENTRY;

class CIeBrowserUI;
class CWebBrowserEvent;

class GameLoaderWnd : public DuiLib::WindowImplBase {
public:
    explicit GameLoaderWnd(const std::wstring& strCmdJson);
    // Posts the quit message that ends the loader's message loop.
    ~GameLoaderWnd() override;

    void InitWindow() override;
    void OnFinalMessage(HWND hWnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

    // True when the command JSON was read as JSON.
    bool ParseCmdJson();
    // Web mode: the game page in the page control, hidden until it has loaded.
    void LoadWeb();
    // Starts the launcher elevated with the player's token, then closes the loader.
    void LoadGame();
    // The page's "open_game" request (a heap string, taken over): its token and extra data, then LoadGame.
    void OnOpenGame(std::string* request);
    // The close notice to the game centre when it asked for one, then WM_CLOSE; once only.
    void OnBtnCloseClick();
    // To the front of the z-order, restored when minimised; a hidden window stays hidden.
    void TopMainWnd();
    void BuildGamePath();
    // The download page: the end of the download (0 success) and of the unpacking, the progress.
    void OnDownloadDone(WPARAM result);
    void OnUnpackDone(WPARAM result);
    void OnDownloadProgress(int value);
    // Stops running launcher copies, then sets the start event; blocks the calling thread.
    void WatchGeneralProcess();
    // The uninstall entry and the desktop shortcut for the install folder.
    void WriteInstallInfo();

protected:
    LPCTSTR GetWindowClassName() const override { return L"GameLoaderResClass"; }
    DuiLib::CDuiString GetSkinFolder() override { return L""; }
    DuiLib::CDuiString GetSkinFile() override { return L"GameLoader.xml"; }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override { return DuiLib::UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(IDR_LOADER_SKIN); }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void SetProgressTip(const std::wstring& tip);
    void AdvanceDownloadTip();
    void ShowTrayMenu();
    void OnIgnoredNotify(DuiLib::TNotifyUI&) {}
    // True (and logged) once a request has ended the window: later ones are left alone.
    bool Ending(const wchar_t* request);
    // True for the first request that ends the window.
    bool BeginEnding(const wchar_t* request);
    void SendCloseNoticeAndClose();
    void OnNetworkError();
    // HandleMessage inside the count of running handlers.
    LRESULT HandleCountedMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void ReadCommandValues(const Json::Value& root);
    void NotifyStartFailed();
    // To the game-centre window named by gameMgrId.
    void PostToGameCentre(UINT message);

    std::unique_ptr<CWebBrowserEvent> m_pWebEvent;
    CIeBrowserUI* m_pIe = nullptr;
    DuiLib::CTabLayoutUI* m_pWizardTab = nullptr;
    DuiLib::CProgressUI* m_pProgress = nullptr;
    DuiLib::CLabelUI* m_pProgTip = nullptr;
    DuiLib::CVerticalLayoutUI* m_pDownloadLayout = nullptr;
    std::wstring m_strGamePath;
    std::wstring m_strCmdJson;
    std::wstring m_strWinId;
    std::wstring m_strSource;
    std::wstring m_strTokenLogin;
    std::wstring m_strToken;  // never logged
    std::wstring m_strQzext;
    std::wstring m_strShortName;
    std::wstring m_strFileParam;
    std::wstring m_strGameMgrId;
    std::wstring m_strTypeMode;
    int m_nGameInstalled = 0;
    std::wstring m_strInstallDir;
    std::wstring m_strProgramFilesX86;
    bool m_bEnding = false;
    // The message boxes, the tray menu and the drag run modal loops inside this window's handlers:
    // a close inside one waits for the outermost handler, and so does the object's deletion.
    HandlerNesting m_handlers;

    DUI_DECLARE_MESSAGE_MAP()
};
