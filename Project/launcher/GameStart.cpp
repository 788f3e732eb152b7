// The game start: the WebSocket server, the game process, and the watch of its window and process.
#include "BrisquetLauncherPalvo.h"

#include "DebugLog.h"
#include "DetachedThread.h"
#include "DeviceId.h"
#include "GameCommandLine.h"
#include "OwnedHandle.h"
#include "TextConvert.h"
#include "WebSocketServer.h"

#include <tlhelp32.h>

#include <algorithm>
#include <vector>

namespace {

const uint16_t kGameSocketPort = 66;
const char kGameSocketPath[] = "/vemo/Palvo";
const wchar_t kGameWindowCaption[] = L"Vemoland";
const DWORD kWatchPauseMs = 200;

// True when `child` was started by the game: its parent is the game's process, and it started no earlier
// than the game (the parent's number may have belonged to an earlier process; the launcher holds the
// game's handle, so the number stays the game's while it looks).
bool StartedByGame(const PROCESSENTRY32W& child, DWORD gameId, const FILETIME& gameStart)
{
    if (child.th32ParentProcessID != gameId || child.th32ProcessID == gameId)
        return false;
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, child.th32ProcessID));
    FILETIME start{}, unused{};
    return process && GetProcessTimes(process.get(), &start, &unused, &unused, &unused) &&
           CompareFileTime(&start, &gameStart) >= 0;
}

// The game's process and the processes it started: a game may draw its window from a child.
std::vector<DWORD> GameProcessIds(HANDLE game)
{
    const DWORD gameId = GetProcessId(game);
    std::vector<DWORD> ids{gameId};
    FILETIME gameStart{}, unused{};
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot || !GetProcessTimes(game, &gameStart, &unused, &unused, &unused))
        return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (StartedByGame(entry, gameId, gameStart))
            ids.push_back(entry.th32ProcessID);
    return ids;
}

// The game's window: a top-level window with the game's caption that belongs to the game's process or
// to one it started. The caption alone is not enough: the loader's window carries it too and may still
// exist while the game starts; taken for the game's, it would be found once, die with the loader, and
// leave the pay window an owner that no longer exists, which fails its creation.
HWND FindGameWindow(HANDLE game)
{
    const std::vector<DWORD> ids = GameProcessIds(game);
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, kGameWindowCaption); window;
         window = FindWindowExW(nullptr, window, nullptr, kGameWindowCaption)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (std::find(ids.begin(), ids.end(), processId) != ids.end())
            return window;
    }
    return nullptr;
}

void TellPlayer(const wchar_t* text)
{
    MessageBoxW(nullptr, text, L"Vemoland启动器", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

void BrisquetLauncherPalvo::StartGame(const std::string& exePath)
{
    if (m_beforeGameStart)
        m_beforeGameStart();
    bool launched = false;
    {
        // The player may close the launcher as the unpack ends: once the exit has begun it hands back,
        // and a game started after that would run on without its server.
        std::lock_guard<std::mutex> lock(mStartLock);
        if (mExitStarted) {
            DebugLog("the launcher is ending: the game is not started");
            return;
        }
        launched = LaunchGame(exePath);
    }
    // Outside the lock: the exit that follows claims it, and hiding the window waits for the UI thread.
    if (!launched) {
        TellPlayer(L"游戏无法启动。");
        ExitGame();
    }
    DebugLog("ShowWindow(SW_HIDE)");
    // The system's call: the kit's member of the same name takes its arguments as two flags and shows.
    ::ShowWindow(mWindowHandle, SW_HIDE);
}

bool BrisquetLauncherPalvo::LaunchGame(const std::string& exePath)
{
    mExePath = exePath;
    DebugLog(L"开启游戏~！");
    TessikSdk::WebSocketServer& server = TessikSdk::GameWebSocketServer();
    server.m_onOpen = [this] { OnWebSocketOpenCallback(); };
    server.m_onMessage = [this](std::string text) { OnWebSocketMessageCallback(std::move(text)); };
    server.m_onClose = [this] { OnWebSocketCloseCallback(); };
    // Without its server the game can neither report its end nor ask for the pay window; the watch of
    // the game's process below still ends the launcher with the game.
    if (!StartDetachedThread(L"WebSocket server", [this] { ServeGameSocket(); })) {
        DebugLog("the game's WebSocket server cannot start");
        mServerState = ServerState::Failed;
    }
    DebugLog(L"startWebSocketServer~！");

    const GameCommandLine line =
        BuildGameCommandLine({mExePath, mToken, mSource, mQzext, GetDeviceId(mWindowHandle), mServerId});
    for (const std::string& key : line.refused)
        DebugLog("game command line: the value of " + key + " holds a separator and is left out");
    DebugLog(line.masked);
    if (!CreateGameProcess(line.text))
        return false;
    if (!StartDetachedThread(L"game window watch", [this] { WatchGameWindow(); }))
        DebugLog("the game's window cannot be watched");
    return true;
}

bool BrisquetLauncherPalvo::CreateGameProcess(const std::wstring& commandLine)
{
    const std::wstring application = AnsiToWide(mExePath);
    std::wstring writable = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application.c_str(), &writable[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        DebugLog("the game cannot be started: " + mExePath + ", error " + std::to_string(GetLastError()));
        return false;
    }
    CloseHandle(process.hThread);
    mGameProcess = process.hProcess;
    return true;
}

void BrisquetLauncherPalvo::ServeGameSocket()
{
    TessikSdk::WebSocketServer& server = TessikSdk::GameWebSocketServer();
    server.m_onListening = [this](uint16_t port) {
        DebugLog("WebSocketServer listens on 127.0.0.1:" + std::to_string(port));
        mServerState = ServerState::Listening;
    };
    if (!server.run(kGameSocketPort, kGameSocketPath)) {
        DebugLog("the game's WebSocket server cannot listen; the launcher ends when the game does");
        mServerState = ServerState::Failed;
    }
}

void BrisquetLauncherPalvo::WatchGameWindow()
{
    bool gameEnded = false;
    while (mRunning) {
        if (!mGameHwnd) {
            DebugLog(L"NULL == mGameHwnd， FindWindowEx");
            mGameHwnd = FindGameWindow(mGameProcess);
            if (mGameHwnd)
                DebugLog("the game's window is found");
        }
        if (gameEnded) {
            Sleep(kWatchPauseMs);
        } else if (WaitForSingleObject(mGameProcess, kWatchPauseMs) == WAIT_OBJECT_0) {
            // A game may hand over to a process it started and end before that one connects: while the
            // server listens, the game's connection reports the end of the game.
            DebugLog("the game's first process has ended");
            gameEnded = true;
        }
        // A server that never listened hears nothing of the game: the game's end is the launcher's.
        if (gameEnded && mServerState == ServerState::Failed) {
            DebugLog("the game has ended and its server never listened");
            ExitGame();
        }
    }
}
