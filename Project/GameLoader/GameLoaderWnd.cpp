#include "GameLoaderWnd.h"

#include "LoaderCommon.h"
#include "CopyDataNotice.h"
#include "IeBrowserUI.h"
#include "LauncherArguments.h"
#include "LoaderJsonMask.h"
#include "LoaderJsonReader.h"
#include "LoaderPlatformGlue.h"
#include "LoaderWindowMessages.h"
#include "Logger.h"
#include "SettingsFile.h"
#include "UninstallEntry.h"
#include "WebBrowserEvent.h"

#include <json/value.h>
#include <wininet.h>

#include <cstdlib>

using namespace DuiLib;

namespace {

const wchar_t kShortName[] = L"vemoqz";
// INTERNET_SUPPRESS_COOKIE_PERSIST, which not every SDK header names.
const DWORD kSuppressCookiePersist = 3;

// The download background of the games that have one; this game keeps the skin's.
const struct {
    const wchar_t* shortName;
    const wchar_t* image;
} kDownloadBackgrounds[] = {
    {L"yelt", L"yelt_download_bk.jpg"},
    {L"gruq", L"gruq_download_bk.jpg"},
    {L"zorv", L"zorv_download_bk.jpg"},
};

// Only a JSON string is taken; a value of another type leaves the field as it was.
bool ReadString(const Json::Value& root, const char* key, std::wstring& field)
{
    const Json::Value& value = root[key];
    if (!value.isString())
        return false;
    field = AnsiToWide(value.asString());
    return true;
}

}  // namespace

DUI_BEGIN_MESSAGE_MAP(GameLoaderWnd, WindowImplBase)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, GameLoaderWnd::OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_TEXTCHANGED, GameLoaderWnd::OnIgnoredNotify)
DUI_ON_MSGTYPE(DUI_MSGTYPE_RETURN, GameLoaderWnd::OnIgnoredNotify)
DUI_END_MESSAGE_MAP()

GameLoaderWnd::GameLoaderWnd(const std::wstring& strCmdJson) : m_strCmdJson(strCmdJson) {}

GameLoaderWnd::~GameLoaderWnd()
{
    PostQuitMessage(0);
}

void GameLoaderWnd::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    if (m_handlers.WindowGone())
        delete this;
}

void GameLoaderWnd::InitWindow()
{
    SetIcon(IDI_LOADER_ICON);
    AttachWindowShadow(m_hWnd);
    m_pWebEvent = std::make_unique<CWebBrowserEvent>(m_hWnd);
    m_pIe = static_cast<CIeBrowserUI*>(m_PaintManager.FindControl(L"ie"));
    m_pWizardTab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl(L"wizardTab"));
    m_pProgress = static_cast<CProgressUI*>(m_PaintManager.FindControl(L"progress"));
    m_pProgTip = static_cast<CLabelUI*>(m_PaintManager.FindControl(L"progTip"));
    m_pDownloadLayout = static_cast<CVerticalLayoutUI*>(m_PaintManager.FindControl(L"vLayoutDownload"));
    m_strShortName = kShortName;
    for (const auto& row : kDownloadBackgrounds)
        if (m_strShortName == row.shortName && m_pDownloadLayout)
            m_pDownloadLayout->SetAttribute(L"bkimage", row.image);
    m_strProgramFilesX86 = GetProgramFilesX86Dir();
    // Unknown stays empty: the install information then leaves the drive's root alone.
    if (!m_strProgramFilesX86.empty())
        m_strInstallDir = m_strProgramFilesX86 + L"\\" + m_strShortName;
    BuildGamePath();
    ParseCmdJson();

    if (m_strTypeMode == L"1" && !m_strGameMgrId.empty())
        PostToGameCentre(UM_LOADER_STARTED);
    WriteLoginSource(GetSettingsFilePath(), m_strSource);
    VEMO_LOG(2, L"m_nGameInstalled is " << m_nGameInstalled);
    if (m_nGameInstalled == 1) {
        // The page control's cookies then last only as long as the process.
        DWORD suppress = kSuppressCookiePersist;
        InternetSetOptionW(nullptr, INTERNET_OPTION_SUPPRESS_BEHAVIOR, &suppress, sizeof suppress);
    }
    m_strFileParam = GetFileParam(m_strShortName);
    VEMO_LOG(2, L"GetBagFileParam fileparam=" << m_strFileParam);
    if (m_pWizardTab)
        m_pWizardTab->SelectItem(0);

    if (m_strTokenLogin != L"1") {
        LoadWeb();
    } else if (m_strToken.empty()) {
        // Nothing to start and no page to show: a hidden window must not keep the loader alive.
        VEMO_LOG(0, L"direct start without a token: the launcher is not started");
        BeginEnding(L"direct start without a token");
        NotifyStartFailed();
        Close(1);
    } else {
        LoadGame();
    }
}

bool GameLoaderWnd::ParseCmdJson()
{
    if (m_strCmdJson.empty()) {
        VEMO_LOG(2, L"m_strCmdJson is empty");
        return false;
    }
    const std::wstring logged = MaskLoaderJson(WideToAnsi(m_strCmdJson));
    VEMO_LOG(2, L"m_strCmdJson is:" << logged);
    Json::Value root;
    if (!ParseLoaderJson(WideToAnsi(m_strCmdJson), root)) {
        VEMO_LOG(0, L"reader.parse:" << logged << L" false");
        return false;
    }
    // A root that is no object (an array, a number) holds no values: web mode with none.
    if (root.isObject())
        ReadCommandValues(root);
    return true;
}

void GameLoaderWnd::ReadCommandValues(const Json::Value& root)
{
    if (ReadString(root, "winid", m_strWinId))
        WriteWindowId(GetSettingsFilePath(), m_strWinId);
    ReadString(root, "source", m_strSource);
    ReadString(root, "tokenLogin", m_strTokenLogin);
    ReadString(root, "token", m_strToken);
    ReadString(root, "qzext", m_strQzext);
    std::wstring installed;
    if (ReadString(root, "installed", installed))
        m_nGameInstalled = static_cast<int>(std::wcstol(installed.c_str(), nullptr, 10));
    ReadString(root, "gameMgrId", m_strGameMgrId);
    ReadString(root, "typeMode", m_strTypeMode);
}

LRESULT GameLoaderWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return RunCountedHandler(m_handlers, this, uMsg, wParam,
                             [&] { return HandleCountedMessage(uMsg, wParam, lParam); });
}

LRESULT GameLoaderWnd::HandleCountedMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A double click on the caption area must not maximise a window of fixed size.
    if (uMsg == WM_NCLBUTTONDBLCLK)
        return 0;
    if (uMsg == UM_TRAY_NOTIFY && lParam == WM_RBUTTONDOWN) {
        ShowTrayMenu();
        // The menu's loop ran the thread's messages: a window destroyed meanwhile has nothing left.
        if (!IsWindow(m_hWnd))
            return 0;
    } else if (uMsg == WM_TIMER && wParam == UM_DOWNLOAD_TIP_TIMER) {
        AdvanceDownloadTip();
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT GameLoaderWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    switch (uMsg) {
    case UM_PAGE_READY:
        if (m_pIe)
            m_pIe->SetVisible(true);
        if (m_strTokenLogin != L"1" && IsWindow(m_hWnd)) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            TopMainWnd();
        }
        break;
    case UM_PAGE_MINIMIZE: ::ShowWindow(m_hWnd, SW_MINIMIZE); break;
    case UM_PAGE_CLOSE: OnBtnCloseClick(); break;
    case UM_PAGE_OPEN_GAME: OnOpenGame(reinterpret_cast<std::string*>(wParam)); break;
    case UM_PAGE_DRAG: SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0); break;
    case UM_BRING_TO_FRONT: TopMainWnd(); break;
    case UM_UNPACK_DONE: OnUnpackDone(wParam); break;
    case UM_DOWNLOAD_DONE: OnDownloadDone(wParam); break;
    case UM_DOWNLOAD_PROGRESS: OnDownloadProgress(static_cast<int>(wParam)); break;
    case UM_NETWORK_ERROR: OnNetworkError(); break;
    default: break;
    }
    // A box or the drag ran the thread's messages: a window destroyed meanwhile leaves the kit
    // nothing to handle.
    if (!IsWindow(m_hWnd))
        bHandled = TRUE;
    return 0;
}

LRESULT GameLoaderWnd::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (wParam != SC_CLOSE)
        return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
    VEMO_LOG(2, L"点击任务栏关闭窗口");
    bHandled = TRUE;
    OnBtnCloseClick();
    return 0;
}

void GameLoaderWnd::OnClick(TNotifyUI& msg)
{
    const CDuiString name = msg.pSender ? msg.pSender->GetName() : CDuiString();
    if (name == L"btnClose")
        OnBtnCloseClick();
    else if (name == L"btnMin")
        ::ShowWindow(m_hWnd, SW_MINIMIZE);
}

CControlUI* GameLoaderWnd::CreateControl(LPCTSTR pstrClass)
{
    if (pstrClass && _wcsicmp(pstrClass, L"IeBrowser") == 0)
        return new CIeBrowserUI(m_hWnd);
    return nullptr;
}

bool GameLoaderWnd::Ending(const wchar_t* request)
{
    // The window's WM_CLOSE is posted behind the requests queued before it: acting on them again
    // would start a second launcher or send a second close notice.
    if (m_bEnding)
        VEMO_LOG(2, L"the window is closing, ignored: " << request);
    return m_bEnding;
}

bool GameLoaderWnd::BeginEnding(const wchar_t* request)
{
    if (Ending(request))
        return false;
    m_bEnding = true;
    return true;
}

void GameLoaderWnd::OnBtnCloseClick()
{
    if (BeginEnding(L"close"))
        SendCloseNoticeAndClose();
}

void GameLoaderWnd::SendCloseNoticeAndClose()
{
    if (m_strSource == L"QZ" && !m_strWinId.empty()) {
        VEMO_LOG(2, L"GameLoaderWnd close wnd");
        if (!SendCopyDataNotice(WindowFromDecimal(m_strWinId)))
            VEMO_LOG(0, L"the close notice reached no window: " << m_strWinId);
    }
    if (IsWindow(m_hWnd))
        Close(1);
}

void GameLoaderWnd::OnNetworkError()
{
    // One box at a time: a failed navigation posts one message per frame.
    if (!BeginEnding(L"network error"))
        return;
    MessageBoxW(m_hWnd, L"网络连接异常", L"提示", MB_OK);
    SendCloseNoticeAndClose();
}

void GameLoaderWnd::TopMainWnd()
{
    VEMO_LOG(2, L"OnShowMainWnd enter");
    // Restoring a minimised window shows it: a hidden one must stay hidden.
    if (IsIconic(m_hWnd) && IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_RESTORE);
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD thisThread = GetCurrentThreadId();
    const bool attached = foregroundThread != thisThread && AttachThreadInput(foregroundThread, thisThread, TRUE);
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (attached)
        AttachThreadInput(foregroundThread, thisThread, FALSE);
}

void GameLoaderWnd::BuildGamePath()
{
    m_strGamePath = LauncherProgramPath(GetInstallDir(m_strShortName), GetModuleDir(), m_strShortName);
    // The start then fails as for a missing launcher.
    if (m_strGamePath.empty())
        VEMO_LOG(0, L"the loader's own folder is unknown: no launcher path");
}
