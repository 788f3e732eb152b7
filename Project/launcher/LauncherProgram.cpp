#include "LauncherProgram.h"

#include "BrisquetLauncherPalvo.h"
#include "CurlGlobal.h"
#include "DebugLog.h"
#include "DetachedThread.h"
#include "LauncherPlatformGlue.h"
#include "NamedMutex.h"
#include "PcApiSettings.h"
#include "WebAddressInShell.h"

#include <objbase.h>

namespace {

// One launcher at a time; a second one leaves the first alone. The caller keeps `instance` for the
// life of the process.
bool TakeSingleInstance(NamedMutex& instance)
{
    instance = CreateNamedMutex(L"VemoPalvoLanucher", false);
    if (!instance.handle || instance.existed) {
        DebugLog(std::wstring(L"微端正在运行"));
        return false;
    }
    return true;
}

}  // namespace

int RunLauncher(HINSTANCE instance, const std::function<void(BrisquetLauncherPalvo&)>& beforeLoop)
{
    SetDetachedThreadLogHook(DebugLogHook);
    RouteLayerLogs(DebugLogHook);
    SetShellLogHook(DebugLogHook);
    NamedMutex oneLauncher;
    if (!TakeSingleInstance(oneLauncher))
        return 0;
    // The launcher's https goes through Windows' own TLS, with peer and host name verified.
    const CURLcode curl = curlkit::StartCurl(curlkit::TlsBackend::Schannel);
    if (curl != CURLE_OK)
        DebugLog(std::string("The network library cannot start: ") + curl_easy_strerror(curl));
    DuiLib::CPaintManagerUI::SetInstance(instance);
    if (FAILED(CoInitialize(nullptr)))
        return 0;

    // Never deleted: the launcher ends in ExitGame while its window still exists.
    auto* window = new BrisquetLauncherPalvo(PcApiSettingsFromBuild());
    if (window->Create(nullptr, L"Vemoland启动器", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0)) {
        window->CenterWindow();
        ::ShowWindow(window->GetHWND(), SW_SHOW);
        if (beforeLoop)
            beforeLoop(*window);
        DuiLib::CPaintManagerUI::MessageLoop();
    } else {
        DebugLog("BrisquetLauncherPalvo: the window could not be created");
    }
    CoUninitialize();
    return 0;
}
