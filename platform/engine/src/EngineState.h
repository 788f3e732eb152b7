// What the engine keeps per process between CefInitialize (or CefExecuteProcess) and CefShutdown.
#pragma once

#include <windows.h>

#include "OwnedHandle.h"

#include <atomic>
#include <string>

#include "TaskThread.h"
#include "include/cef_app.h"

namespace engine {

struct EngineState {
    CefRefPtr<CefApp> app;
    // This process's command line after the application's OnBeforeCommandLineProcessing.
    CefRefPtr<CefCommandLine> commandLine;
    // The switches the engine runs with that the program was not started with: every sub-process gets them.
    CefCommandLine::SwitchList addedSwitches;
    std::atomic<bool> running{false};
    TaskThread ui{L"engine UI"};
    TaskThread io{L"engine IO"};
    // The file given to SetEngineHttpsCaFile in the ANSI code page, as the network library opens files; empty: none.
    std::string httpsCaFile;
    // Renderers belong to it, so they end with the browser process even when it ends abruptly.
    OwnedHandle rendererJob;
};

EngineState& State();

}  // namespace engine
