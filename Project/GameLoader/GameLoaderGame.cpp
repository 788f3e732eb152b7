// The road from the loader to the game: the game page (web mode), its "open_game" request, and the
// elevated start of the launcher.
#include "GameLoaderWnd.h"

#include "CopyDataNotice.h"
#include "GamePageUrl.h"
#include "IeBrowserUI.h"
#include "LauncherArguments.h"
#include "LoaderPlatformGlue.h"
#include "LoaderJsonMask.h"
#include "LoaderJsonReader.h"
#include "LoaderWindowMessages.h"
#include "Logger.h"
#include "TextConvert.h"
#include "TokenMask.h"
#include "VemoSettings.h"
#include "WebBrowserEvent.h"

#include <json/value.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <memory>

void GameLoaderWnd::LoadWeb()
{
    VEMO_LOG(2, L"GameLoaderWnd LoadWeb");
    if (!m_pIe)
        return;
    // The control asks its event handler for the page's `external`: the page bridge is the control.
    m_pWebEvent->SetExternal(m_pIe);
    m_pIe->SetWebBrowserEventHandler(m_pWebEvent.get());
    if (VEMO_GAME_PAGE_CA_FILE[0])
        UseGamePageCaFile(*m_pIe, VEMO_GAME_PAGE_CA_FILE);
    if (IWebBrowser2* browser = m_pIe->GetWebBrowser2())
        browser->put_Silent(VARIANT_TRUE);
    VEMO_LOG(2, L"fileparam=" << m_strFileParam);
    const std::wstring url =
        GamePageUrl(VEMO_GAME_PAGE_HOST, {m_strFileParam, m_strToken, m_strSource, m_strQzext, m_strTokenLogin});
    m_pIe->Navigate2(url.c_str());
    m_pIe->SetVisible(false);
}

void GameLoaderWnd::LoadGame()
{
    VEMO_LOG(2, L"GameLoaderWnd LoadGame start");
    if (m_strToken.empty())
        return;
    const std::wstring parameters =
        BuildLauncherCommandLine({m_strSource, m_strTokenLogin, m_strToken, m_strQzext, m_strGameMgrId, m_strTypeMode});
    // A zero (a page's "\u0000") would end the command line there and drop the options after it.
    // Refused before the window starts ending, so the page's later requests still count.
    if (parameters.find(L'\0') != std::wstring::npos) {
        VEMO_LOG(0, L"a value for the launcher holds a zero character: the launcher is not started");
        return;
    }
    if (!BeginEnding(L"the launcher start"))
        return;
    if (!PathFileExistsW(m_strGamePath.c_str())) {
        VEMO_LOG(2, L"PathFileExists " << m_strGamePath << L" not exists");
        NotifyStartFailed();
        if (IsWindow(m_hWnd))
            Close(1);
        return;
    }
    if (IsWindow(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
    VEMO_LOG(2, L"runas " << m_strGamePath << L" " << MaskToken(parameters));
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.lpVerb = L"runas";
    start.lpFile = m_strGamePath.c_str();
    start.lpParameters = parameters.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start)) {
        VEMO_LOG(0, L"the launcher did not start: " << GetLastError());
        NotifyStartFailed();
    }
    if (IsWindow(m_hWnd))
        Close(1);
}

void GameLoaderWnd::OnOpenGame(std::string* request)
{
    const std::unique_ptr<std::string> owned(request);
    const std::string text = owned ? *owned : std::string();
    Json::Value root;
    if (!ParseLoaderJson(text, root)) {
        VEMO_LOG(0, L"reader.parse:" << MaskLoaderJson(text) << L" false");
        return;
    }
    if (root.isObject()) {
        const Json::Value& token = root["token"];
        if (token.isString())
            m_strToken = AnsiToWide(token.asString());
        const Json::Value& qzext = root["qzext"];
        if (qzext.isString())
            m_strQzext = AnsiToWide(qzext.asString());
    }
    LoadGame();
}

void GameLoaderWnd::NotifyStartFailed()
{
    PostToGameCentre(UM_GAME_START_FAILED);
}

void GameLoaderWnd::PostToGameCentre(UINT message)
{
    if (m_strGameMgrId.empty())
        return;
    // Handle 0 would post to this thread's own queue, a broadcast value to every top-level window.
    const HWND gameCentre = WindowFromDecimal(m_strGameMgrId);
    if (!IsSingleWindow(gameCentre)) {
        VEMO_LOG(0, L"message " << message << L" not posted, gameMgrId names no window: " << m_strGameMgrId);
        return;
    }
    ::PostMessageW(gameCentre, message, 0, 0);
}
