// What the sign-in window does for the calls a page makes through "Cef_Function".
#include "BrowserDlg.h"

#include "GameDialog.h"
#include "LoaderStart.h"
#include "Logger.h"
#include "PageRequest.h"
#include "TextConvert.h"

void BrowserDlg::OnPageRequest(std::string json)
{
    switch (PageActionOf(json)) {
    case PageAction::OpenGame: OpenGame(json); break;
    case PageAction::OpenWebGame: OpenWebGame(json); break;
    case PageAction::MouseMove:
        // The system drags the window with the mouse from here on.
        if (::ReleaseCapture())
            PostMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
        break;
    case PageAction::None: break;
    }
}

void BrowserDlg::OpenGame(std::string json)
{
    if (ParseGameParams(json, params))
        StartGame(params, false);
}

void BrowserDlg::OpenWebGame(std::string json)
{
    if (!ParseGameParams(json, params))
        return;
    if (!IsWebGameAddress(WideToUtf8(AnsiToWide(params.url)))) {
        // Not named in the log: a game address may carry the player's token.
        VEMO_LOG(0, L"the framed game window was not opened: its address is not on a host allowed to use the bridge");
        return;
    }
    // The game window deletes itself with its window, also when that could not be made.
    auto* game = new GameDialog(params.url);
    if (!game->Create(nullptr, L"Vemoland", WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x100, 0, 0, 0, 0, 0)) {
        // Without the game window the sign-in window stays, or nothing would be left to close.
        VEMO_LOG(0, L"the framed game window cannot be made");
        return;
    }
    game->ShowWindow(true, true);
    game->Maximize();
    leaving = true;
    Close(IDOK);
}

void BrowserDlg::StartGame(GameParams params, bool newerLoader)
{
    VEMO_LOG(2, L"GameLoaderWnd LoadGame start");
    if (params.token.empty())
        return;
    const std::wstring arguments = LoaderArguments(params);
    // A zero would end the command line there and drop the options after it.
    if (arguments.find(L'\0') != std::wstring::npos) {
        VEMO_LOG(0, L"the page's token holds a zero character: the game loader is not started");
        return;
    }
    const std::wstring program = LoaderProgramPath(exePath, newerLoader);
    ShowWindow(false);
    if (const unsigned long error = StartProgram(program, arguments))
        VEMO_LOG(0, L"the game loader cannot be started: " << program << L" error " << error);
    CloseAll();
}
