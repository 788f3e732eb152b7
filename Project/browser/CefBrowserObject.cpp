/*
 * Starts the engine in each process with one application object and the process's one client
 * handler, then drives a browser inside one host window. CefInit must run first in every process:
 * it registers the bridge handlers, lets a sub-process run and finish, and initializes the engine
 * in the browser process. Every per-browser call looks the browser up again through the client
 * handler by the remembered parent window. When that window has no browser listed, the lookup
 * falls back to the first listed browser, so a call is skipped only when no browser is listed at
 * all.
 */
#include "CefBrowserObject.h"

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_command_line.h"

#include <VemoSettings.h>

#include "CefAppHandler.h"
#include "BrowserPlatformGlue.h"
#include "CefClientHandler.h"
#include "JsCallText.h"
#include "VistrelLog.h"

namespace {

CefSettings EngineSettings(const CefInitParams& params)
{
    CefSettings settings{};
    settings.no_sandbox = 1;
    // The engine runs its own UI thread, separate from the host's message loop, so host calls and
    // engine callbacks meet on different threads; this is why the client handler guards its maps
    // with a mutex.
    settings.multi_threaded_message_loop = 1;
    // Either folder alone would split the engine's data between ours and its defaults.
    if (!params.cachePath.empty() && !params.userDataPath.empty()) {
        CefString(&settings.cache_path) = params.cachePath;
        CefString(&settings.user_data_path) = params.userDataPath;
    }
    settings.persist_session_cookies = 1;
    CefString(&settings.locale) = "zh-CN";
    settings.log_severity = LOGSEVERITY_DISABLE;
    CefString(&settings.accept_language_list) = "zh-CN";
    return settings;
}

}  // namespace

bool CefBrowserObject::CefInit(CefInitParams params, int& exitCode)
{
    CefMainArgs args(params.instance);
    // The same application object goes to CefExecuteProcess and CefInitialize, so sub-processes
    // and the browser process get the same command-line switches and renderer handlers.
    CefRefPtr<CefAppHandler> application = new CefAppHandler();
    // Before the sub-process test: a renderer needs the bridge names when its pages get their contexts.
    SharedClientHandler()->RegisterMessageHandlers();
    // Returns 0 or more in a sub-process once it has finished, and -1 in the browser process,
    // which goes on to start the engine.
    exitCode = CefExecuteProcess(args, application.get(), nullptr);
    if (exitCode >= 0)
        return false;
    UseBrowserCaFile(VEMO_BROWSER_CA_FILE);
    // When CefInitialize fails, exitCode keeps the -1 from CefExecuteProcess, which is what the
    // host ends with.
    return CefInitialize(args, EngineSettings(params), application.get(), nullptr);
}

void CefBrowserObject::CefShutDown()
{
    CefShutdown();
}

std::string CefBrowserObject::CefProcessType()
{
    // Sub-processes are started with a --type switch; the browser process has none, so it gets the
    // empty string.
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromString(GetCommandLineW());
    return line->HasSwitch("type") ? line->GetSwitchValue("type").ToString() : std::string();
}

LogHook CefBrowserObject::SetLogHook(LogHook hook)
{
    return SetVistrelLogHook(hook);
}

bool CefBrowserObject::CreateBrowser(HWND parentWindow, const std::string& url, RECT rect)
{
    // Stored before the request so that later calls find the browser by this window once
    // OnAfterCreated lists it.
    parent = parentWindow;
    CefRefPtr<CefClientHandler> client = SharedClientHandler();
    CefWindowInfo windowInfo;
    // RECT edges become origin and size: {10, 20, 810, 620} gives an 800 by 600 child window at
    // (10, 20).
    windowInfo.SetAsChild(parentWindow, CefRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    // This must come before CreateBrowser, because OnAfterCreated takes the address from the map
    // by this same window when the browser arrives.
    client->RememberCreationUrl(parentWindow, url);
    return CefBrowserHost::CreateBrowser(windowInfo, client.get(), CefString(url), CefBrowserSettings(), nullptr,
                                         nullptr);
}

CefRefPtr<CefBrowser> CefBrowserObject::GetBrowser() const
{
    return SharedClientHandler()->FindBrowser(parent);
}

void CefBrowserObject::ResizeBrowser(RECT rect)
{
    // The engine's window is a child of the host window, so plain Win32 positioning resizes it;
    // the flags keep its stacking order and leave focus where it is.
    if (CefRefPtr<CefBrowser> browser = GetBrowser())
        SetWindowPos(browser->GetHost()->GetWindowHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CefBrowserObject::ShowWebWindow(bool show)
{
    if (CefRefPtr<CefBrowser> browser = GetBrowser())
        ShowWindow(browser->GetHost()->GetWindowHandle(), show ? SW_SHOW : SW_HIDE);
}

void CefBrowserObject::CloseBrowser(bool force)
{
    if (CefRefPtr<CefBrowser> browser = GetBrowser())
        browser->GetHost()->CloseBrowser(force);
}

void CefBrowserObject::setFocus(bool focus)
{
    if (CefRefPtr<CefBrowser> browser = GetBrowser())
        browser->GetHost()->SetFocus(focus);
}

void CefBrowserObject::CallJSFunction(const wchar_t* name, const wchar_t* argument)
{
    CefRefPtr<CefBrowser> browser = GetBrowser();
    if (!browser)
        return;
    // Null pointers become empty text; an empty name fails the name check, so the call is refused
    // and logged rather than run.
    const std::wstring script = ComposeJsCall(name ? name : L"", argument ? argument : L"");
    if (script.empty()) {
        LogVistrel(L"A page call was refused: the function name is not a script name or the call is too long");
        return;
    }
    browser->GetMainFrame()->ExecuteJavaScript(script, CefString(), 0);
}
