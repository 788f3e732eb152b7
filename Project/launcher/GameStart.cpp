// The game start: the WebSocket server, the game process, and the start of the watch of the game.
#include "BrisquetLauncherPalvo.h"

#include "DebugLog.h"
#include "DetachedThread.h"
#include "DeviceId.h"
#include "GameCommandLine.h"
#include "TextConvert.h"
#include "WebSocketServer.h"

namespace {

const uint16_t kGameSocketPort = 66;
const char kGameSocketPath[] = "/vemo/Palvo";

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
    mGameTree.Adopt(process.hProcess);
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
