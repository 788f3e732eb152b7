// The watch of the running game: its window, the pay window's owner, and its end.
#include "BrisquetLauncherPalvo.h"

#include "DebugLog.h"

#include <algorithm>
#include <vector>

namespace {

const wchar_t kGameWindowCaption[] = L"Vemoland";
const DWORD kWatchPauseMs = 200;

// The game's window: a top-level window with the game's caption that belongs to one of the game's
// processes. The caption alone is not enough: the loader's window carries it too and may still exist
// while the game starts; taken for the game's, it would die with the loader.
HWND FindGameWindow(const std::vector<DWORD>& gameProcessIds)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, kGameWindowCaption); window;
         window = FindWindowExW(nullptr, window, nullptr, kGameWindowCaption)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (std::find(gameProcessIds.begin(), gameProcessIds.end(), processId) != gameProcessIds.end())
            return window;
    }
    return nullptr;
}

}  // namespace

void BrisquetLauncherPalvo::WatchGameWindow()
{
    bool firstEnded = false;
    while (mRunning) {
        // Every look keeps the processes the game started known while they run: one that ends unseen
        // leaves its own children unknown.
        mGameTree.Refresh();
        const bool ended = mGameTree.Ended();
        CurrentGameWindow();
        if (!firstEnded && mGameTree.FirstEnded()) {
            DebugLog("the game's first process has ended");
            firstEnded = true;
        }
        if (ended)
            EndAfterTheGame();
        Sleep(kWatchPauseMs);
    }
}

// A game may replace its window, or hand over to a process that draws its own: a window that is gone
// would fail the pay window's creation as its owner.
HWND BrisquetLauncherPalvo::CurrentGameWindow()
{
    HWND window = mGameHwnd;
    if (window && ::IsWindow(window))
        return window;
    DebugLog(L"NULL == mGameHwnd， FindWindowEx");
    // The window may be a process's that the game has just started.
    mGameTree.Refresh();
    window = FindGameWindow(mGameTree.Ids());
    mGameHwnd = window;
    if (window)
        DebugLog("the game's window is found");
    return window;
}

void BrisquetLauncherPalvo::EndAfterTheGame()
{
    // A server that never listened hears nothing of the game.
    if (mServerState == ServerState::Failed) {
        DebugLog("the game has ended and its server never listened");
        ExitGame();
    }
    // An open connection reports the game's end when it closes; without one nothing will.
    if (mServerState == ServerState::Listening && !mConnected) {
        DebugLog("the game and the processes it started have ended with no connection open");
        ExitGame();
    }
}
