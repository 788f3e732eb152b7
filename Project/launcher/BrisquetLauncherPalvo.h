#pragma once
#include "Api.h"
#include "GameProcessTree.h"
#include "InstallFlow.h"
#include "PcApiSettings.h"

#include <UIlib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The launcher's one window: the splash with its progress, and the owner of the steps that take the
// player from the package request to the game and back.
class BrisquetLauncherPalvo : public DuiLib::WindowImplBase, public InstallHost {
public:
    explicit BrisquetLauncherPalvo(PcApiSettings settings);

    LPCTSTR GetWindowClassName() const override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

    // The package answer: what to install, update or start.
    void OnGetGameSuccCallback(std::string versionName, bool allowUpdate, std::string packageLink,
                               std::string updateLink);
    void LogText(std::wstring text);

    // The install flow's view of this window: progress posted to it, and the steps after the install.
    void ShowProgress(ProgressKind kind, int percent) override;
    void RequestPackage() override;
    void ShowNotice(const std::wstring& text) override;

    // Starts the game's WebSocket server, the game program `exePath` and the watch of its window and
    // process, then hides the launcher. Runs on the worker that found the game current; once the exit
    // has begun it starts nothing.
    void StartGame(const std::string& exePath) override;
    // Until the launcher ends: keeps the game's window, and ends the launcher when the game and every
    // process it started have gone and nothing can report that any more: its server could not listen,
    // or no connection is open.
    void WatchGameWindow();
    // The game's window now, looked for again when the one found before has gone; null when there is
    // none.
    HWND CurrentGameWindow();
    // Hands back to the classic game loader once and ends the process; does not return.
    [[noreturn]] void ExitGame();
    void ReturnToClient();

    // Called on the worker as it enters StartGame: a test holds the worker there to make the game's start
    // meet the player's close.
    std::function<void()> m_beforeGameStart;

    // The game's WebSocket, on the server thread.
    void OnWebSocketMessageCallback(std::string text);
    void OnWebSocketOpenCallback();
    void OnWebSocketCloseCallback();

protected:
    DuiLib::CDuiString GetSkinFolder() override;
    DuiLib::CDuiString GetSkinFile() override;
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override;
    LPCTSTR GetResourceID() const override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void ReadModulePath();
    bool LaunchGame(const std::string& exePath);
    bool CreateGameProcess(const std::wstring& commandLine);
    void ServeGameSocket();
    void EndAfterTheGame();

    TessikSdk::Api m_api;
    std::atomic<bool> mExitStarted{false};
    std::mutex mStartLock;  // the game's start and the claim of the exit never interleave
    DuiLib::CLabelUI* mProgressLabel = nullptr;
    DuiLib::CProgressUI* mProgressBar = nullptr;
    HWND mWindowHandle = nullptr;
    HWND mParentWnd = nullptr;
    std::atomic<HWND> mGameHwnd{nullptr};  // the game's window once found: the pay window's owner
    std::string mSource;
    std::string mQzext;
    std::string mToken;  // the player's token: never written to the debugger output
    bool mHasArgs = false;
    std::string mServerId;
    std::atomic<bool> mRunning{false};
    std::string mModulePath;
    std::string mExeDir;   // the launcher's folder, no trailing backslash
    std::string mExePath;  // the game program, once the install flow has found it current
    std::mutex mNoticeLock;
    std::wstring mNoticeText;               // what the label shows once kNoticeMessage arrives
    std::unique_ptr<InstallFlow> mInstall;  // made once mExeDir is known
    GameProcessTree mGameTree;              // the started game and the processes it started
    // Whether the game's server listens: one that never could hears nothing of the game's end.
    enum class ServerState { Starting, Listening, Failed };
    std::atomic<ServerState> mServerState{ServerState::Starting};
    // A connection has opened. Its close ends the launcher, so until then this means one is open.
    std::atomic<bool> mConnected{false};
};
