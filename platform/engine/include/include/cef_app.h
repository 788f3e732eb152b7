// The application object of every process, and the calls that start and stop the engine.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_client.h"
#include "include/cef_command_line.h"
#include "include/cef_render_process_handler.h"

class CefApp : public virtual CefBaseRefCounted {
public:
    // Main thread of every process, once, before the engine reads its command line. The process
    // type is empty in the browser process; switches added there reach every sub-process.
    virtual void OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine)
    {
        (void)processType, (void)commandLine;
    }
    virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() { return nullptr; }
    virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() { return nullptr; }
};

// In the browser process (no switch "type") returns -1 at once. In a sub-process runs that
// process's work to its end and returns its exit code (0 or more).
ENGINE_EXPORT int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application, void* sandboxInfo);
// Browser process: starts the engine's UI and IO threads. Only the multi-threaded message loop is
// offered: the program keeps its own message loop on its own thread.
ENGINE_EXPORT bool CefInitialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application,
                                 void* sandboxInfo);
// Closes the browsers still open (their renderers end with them) and stops the engine's threads.
ENGINE_EXPORT void CefShutdown();
