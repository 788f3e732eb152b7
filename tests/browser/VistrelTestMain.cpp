// The test program is also its own renderer, as the web game client is: its entry hands every process
// to the browser module first and ends at once when the module says the process was a sub-process.
#include <gmock/gmock.h>

#include "VistrelTestHost.h"

namespace {

bool HasSwitch(const char* name)
{
    for (int i = 1; i < __argc; ++i) {
        if (strcmp(__argv[i], name) == 0)
            return true;
    }
    return false;
}

// The module reads the engine's and the client's file versions from the current directory, where
// the client runs: the program folder.
void RunInProgramFolder()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    *wcsrchr(path, L'\\') = L'\0';
    SetCurrentDirectoryW(path);
}

}  // namespace

int main(int argc, char** argv)
{
    RunInProgramFolder();
    if (HasSwitch(kShutdownProbeSwitch))
        return RunShutdownProbe();
    int exitCode = 0;
    if (!CefBrowserObject::CefInit(TestInitParams(), exitCode))
        return exitCode;
    testing::InitGoogleMock(&argc, argv);
    int result = RUN_ALL_TESTS();
    CefBrowserObject::CefShutDown();
    return result;
}
