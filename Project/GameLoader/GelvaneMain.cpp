// vemoqz_main.exe: one loader at a time; it relays the game-exit notice, or opens its main window.
#include "CmdParam.h"
#include "GameExitRelay.h"
#include "GameLoaderWnd.h"
#include "GameTitle.h"
#include "LoaderPlatformGlue.h"
#include "LoaderWindowMessages.h"
#include "LogHookToLogger.h"
#include "Logger.h"
#include "NamedMutex.h"
#include "TextConvert.h"
#include "SettingsFile.h"
#include "StartEvent.h"
#include "WebAddressInShell.h"

#include <UIlib.h>

#include <windows.h>
#include <objbase.h>

namespace {

const char kMutexName[] = "vemoqz_main.exe";

// "<local application data>\Corvane\Log\", made when missing; empty when that folder is unknown.
std::wstring PrepareLogFolder()
{
    const std::wstring corvane = GetCorvaneFolder();
    if (corvane.empty())
        return std::wstring();
    const std::wstring folder = corvane + L"\\Log";
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

// False when another loader runs; it is then asked to come to the front. The caller keeps `instance`
// for the life of the process: the name exists while this loader runs.
bool TakeSingleInstance(const std::wstring& mutexName, const std::wstring& gameTitle, NamedMutex& instance)
{
    instance = CreateNamedMutex(mutexName, true);
    if (instance.existed) {
        VEMO_LOG(2, L"CreateMutex ERROR_ALREADY_EXISTS:" << mutexName);
        if (const HWND running = FindWindowW(nullptr, gameTitle.c_str())) {
            VEMO_LOG(2, L"FindWindow:" << gameTitle);
            PostMessageW(running, UM_BRING_TO_FRONT, 0, 0);
        }
        return false;
    }
    if (instance.handle)
        ReleaseMutex(instance.handle.get());
    VEMO_LOG(2, L"CreateMutex not ERROR_ALREADY_EXISTS:" << mutexName);
    return true;
}

void RunMainWindow(const std::wstring& commandJson, const std::wstring& gameTitle)
{
    auto* window = new GameLoaderWnd(commandJson);
    // InitWindow runs inside the creation; in direct mode the window has then already asked to close.
    // A creation that fails after the window existed has deleted the object with the window.
    if (!window->Create(nullptr, gameTitle.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 0)) {
        VEMO_LOG(0, L"GameLoaderWnd could not be created");
        return;
    }
    window->CenterWindow();
    if (IsWindow(window->GetHWND()))
        ::ShowWindow(window->GetHWND(), SW_HIDE);
    // Ends with the quit message that the window object posts when it goes.
    DuiLib::CPaintManagerUI::MessageLoop();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    const std::wstring logFolder = PrepareLogFolder();
    Logger::initializePathDir(logFolder);
    VEMO_LOG(2, L"Logger::initializePathDir:" << logFolder);
    SetShellLogHook(WriteHookLineToLog);

    const std::wstring gameTitle = AnsiToWide(kGameTitle);
    NamedMutex oneLoader;
    if (!TakeSingleInstance(AnsiToWide(kMutexName), gameTitle, oneLoader))
        return 0;
    // Set by the process watch when it ends; nothing waits on it yet.
    StartEvent();

    std::wstring commandJson;
    if (!ParseCmdParam(commandJson)) {
        VEMO_LOG(0, L"ParseCmdParam false");
        return 0;
    }
    if (IsGameExit(commandJson))
        return 0;
    if (FAILED(CoInitialize(nullptr))) {
        VEMO_LOG(0, L"CoInitialize false");
        return 0;
    }
    DuiLib::CPaintManagerUI::SetInstance(instance);
    InitializeWindowShadow(instance);
    RunMainWindow(commandJson, gameTitle);
    CoUninitialize();
    return 0;
}
