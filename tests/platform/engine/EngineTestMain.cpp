// The test program is also its own renderer: the engine starts it again with --type=renderer, so
// its entry hands every process to the engine first, as the programs of the engine do.
#include <gmock/gmock.h>

#include "EngineTestHost.h"

int main(int argc, char** argv)
{
    int exitCode = CefExecuteProcess(CefMainArgs(GetModuleHandleW(nullptr)), TheApp().get(), nullptr);
    if (exitCode >= 0)
        return exitCode;
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromString(GetCommandLineW());
    if (line->HasSwitch(kExitProbeSwitch))
        return kExitProbeCode;
    if (line->HasSwitch(kShutdownProbeSwitch))
        return RunShutdownProbe();
    if (line->HasSwitch(kWrongCaProbeSwitch))
        return RunWrongCaProbe();
    testing::InitGoogleMock(&argc, argv);
    if (!StartEngine())
        return 1;
    int result = RUN_ALL_TESTS();
    CefShutdown();
    return result;
}
