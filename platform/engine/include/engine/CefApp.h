// The application object of every process, and the calls that start and stop the engine.
#pragma once

#include "CefClient.h"
#include "CefCommandLine.h"
#include "CefV8.h"

class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
public:
    // Engine UI thread, once, when the engine is ready for browsers.
    virtual void OnContextInitialized() {}
};

class CefRenderProcessHandler : public virtual CefBaseRefCounted {
public:
    // Renderer main thread, once the renderer serves its browser.
    virtual void OnBrowserCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDictionaryValue> extraInfo)
    {
        (void)browser, (void)extraInfo;
    }
    // Renderer main thread, for each new document of each frame, before its page script runs.
    virtual void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefV8Context> context)
    {
        (void)browser, (void)frame, (void)context;
    }
    // Renderer main thread, when a frame's document is replaced.
    virtual void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefV8Context> context)
    {
        (void)browser, (void)frame, (void)context;
    }
    // Renderer main thread, for a message from the browser process. True when handled.
    virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                          CefProcessId sourceProcess, CefRefPtr<CefProcessMessage> message)
    {
        (void)browser, (void)frame, (void)sourceProcess, (void)message;
        return false;
    }
};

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
