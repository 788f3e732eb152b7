// The web game client's entry. The browser engine starts this same program again for each of its
// sub-processes, so the entry runs in every process of the client: the process goes to the
// browser module first, and only the browser process goes on to its window and message loop.
#include "BrowserDlg.h"
#include "CWndShadow.h"
#include "CefBrowserObject.h"
#include "ClientCommon.h"
#include "CommandLineArguments.h"
#include "EngineFolders.h"
#include "LogHookToLogger.h"
#include "WebAddressInShell.h"
#include "Logger.h"
#include "NamedMutex.h"
#include "StatisticsTool.h"

#include <windows.h>
#include <objbase.h>

namespace {

const wchar_t kWindowTitle[] = L"Vemoland";
const wchar_t kInstanceMutex[] = L"vemoqz_game";
const int32_t kGameId = 1322;

// Ends the engine on every way out of the browser process.
struct EngineScope {
    ~EngineScope() { CefBrowserObject::CefShutDown(); }
};

// 1 when the program was started with arguments, else 0.
int32_t StartType()
{
    std::vector<std::wstring> arguments;
    SplitCommandLine(GetCommandLineW(), arguments);
    return arguments.size() >= 2 ? 1 : 0;
}

// The main window of a client that runs already comes up instead.
void ShowRunningClient(int showCommand)
{
    if (const HWND running = FindWindowW(nullptr, kWindowTitle))
        ShowWindow(running, showCommand);
}

int RunBrowserProcess(HINSTANCE instance, int showCommand)
{
    // The browser module's lines and the shell helper's come from this process only; they join the
    // client's own log.
    CefBrowserObject::SetLogHook(WriteHookLineToLog);
    SetShellLogHook(WriteHookLineToLog);
    // Held until the process ends.
    const NamedMutex oneClient = CreateNamedMutex(kInstanceMutex, true);
    if (oneClient.existed) {
        VEMO_LOG(0, L"CreateMutex(Ostrelin) GetLastError:ERROR_ALREADY_EXISTS");
        ShowRunningClient(showCommand);
        return 0;
    }
    if (FAILED(CoInitialize(nullptr))) {
        VEMO_LOG(0, L"CoInitialize false GetLastError:" << GetLastError());
        return 0;
    }
    DuiLib::CPaintManagerUI::SetInstance(instance);
    // Never deleted: its window can outlive the message loop (Alt+F4 on the close buttons ends the
    // loop and leaves it), and the engine's shutdown still sends it messages as it closes the
    // browser inside it. A page may also swap it for the game window; the object lives to the end.
    auto* signIn = new BrowserDlg(nullptr, false);
    if (!signIn->Create(nullptr, kWindowTitle, WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0)) {
        VEMO_LOG(0, L"the sign-in window cannot be made");
        CoUninitialize();
        return 1;
    }
    signIn->CenterWindow();
    // It shows itself once its page has loaded.
    signIn->ShowWindow(false);
    StatisticsTool::Instance()->ReportStart(StartType(), kGameId);
    DuiLib::CPaintManagerUI::MessageLoop();

    DeleteStaleUnpackLibrary(GetLocalAppDataDir());
    CoUninitialize();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    Ostrelin::CWndShadow::RegisterShadowClass(instance);
    const EngineFolders folders = QueryEngineFolders();
    CefInitParams init;
    init.entryPoint = wWinMain;
    init.commandLine = commandLine;
    init.instance = GetModuleHandleW(nullptr);
    init.showCommand = showCommand;
    init.cachePath = folders.cachePath;
    init.userDataPath = folders.userDataPath;
    int exitCode = 0;
    if (!CefBrowserObject::CefInit(init, exitCode))
        return exitCode;
    EngineScope engine;
    return RunBrowserProcess(instance, showCommand);
}
