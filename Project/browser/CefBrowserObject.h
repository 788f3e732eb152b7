// The one class the browser module Vistrel.dll exports: it starts and stops the browser engine in
// every process of its host program and shows one browser inside one window of the host. What the
// browser reports comes back as window messages posted to that window (CefHostMessages.h).
//
// Host and module pass std::string across the library boundary and the host frees strings the
// module allocated, so both are built with the same compiler and standard library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "CefHostMessages.h"
#include "LogHook.h"

#ifdef VISTREL_BUILD
#define VISTREL_API __declspec(dllexport)
#else
#define VISTREL_API __declspec(dllimport)
#endif

class CefBrowser;
// The engine's CefRefPtr is another name for this class template; the host never sees the engine's headers.
template <class T>
class scoped_refptr;

// The host program's entry function.
typedef int(WINAPI* CefHostEntryPoint)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

// What the host hands to CefBrowserObject::CefInit, by value, in every one of its processes.
struct CefInitParams {
    CefHostEntryPoint entryPoint = nullptr;  // not read by the module
    const wchar_t* commandLine = nullptr;    // not read by the module
    HINSTANCE instance = nullptr;            // the host executable
    int32_t showCommand = 0;                 // not read by the module
    // Folders of the engine's cache and user data, in UTF-8; used only when both are given.
    std::string cachePath;
    std::string userDataPath;
};

// One object per browser window of the host. The object only remembers the host window; the
// browser itself belongs to the engine and is found again by that window on every call.
class VISTREL_API CefBrowserObject {
public:
    // First thing in every process of the host, before any window. False when this process was
    // one of the engine's sub-processes and has finished (exitCode 0 or more), or when the engine
    // could not start (exitCode -1): the host then ends with exitCode.
    static bool CefInit(CefInitParams params, int& exitCode);
    // Last thing in the browser process, after the host's message loop has ended.
    static void CefShutDown();
    // The engine's kind of this process ("renderer", ...), UTF-8; empty in the browser process.
    static std::string CefProcessType();
    // Where the module's diagnostics go in this process: the host's log writer; null restores the
    // debugger output. Returns the hook it replaced.
    static LogHook SetLogHook(LogHook hook);

    // Asks the engine for a child browser of `parent` showing `url` (UTF-8). The browser arrives
    // later; true when the engine took the request.
    bool CreateBrowser(HWND parent, const std::string& url, RECT rect);
    void ResizeBrowser(RECT rect);
    void ShowWebWindow(bool show);
    void CloseBrowser(bool force);
    void setFocus(bool focus);
    // Calls the page's global function `name` with the one text argument in the main frame.
    void CallJSFunction(const wchar_t* name, const wchar_t* argument);

private:
    // The browser shown in `parent`, held while a host operation uses it.
    scoped_refptr<CefBrowser> GetBrowser() const;

    HWND parent = nullptr;
};
