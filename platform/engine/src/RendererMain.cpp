/*
 * Starts the renderer: reads its browser id and inherited pipe handles from the command line,
 * builds a RendererBrowser on them and serves the browser process until the pipe closes, after
 * which both handles close.
 */
#include "RendererMain.h"

#include <cstdlib>

#include "EngineLog.h"
#include "OwnedHandle.h"
#include "RendererBrowser.h"

namespace engine {

const char kBrowserIdSwitch[] = "browser-id";
const char kPipeInSwitch[] = "ipc-in";
const char kPipeOutSwitch[] = "ipc-out";
const char kLogOffSwitch[] = "engine-log-off";

namespace {

// A handle switch must be a whole decimal number: "1234" gives handle 1234, while "12x", an empty
// value or a missing switch gives a null handle.
HANDLE HandleSwitch(const CefRefPtr<CefCommandLine>& line, const char* name)
{
    std::string text = line->GetSwitchValue(name).ToString();
    char* end = nullptr;
    unsigned long long value = strtoull(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' ? reinterpret_cast<HANDLE>(static_cast<uintptr_t>(value)) : nullptr;
}

}  // namespace

int RunRenderer(CefRefPtr<CefCommandLine> commandLine, CefRefPtr<CefApp> application)
{
    const OwnedHandle fromBrowser(HandleSwitch(commandLine, kPipeInSwitch));
    const OwnedHandle toBrowser(HandleSwitch(commandLine, kPipeOutSwitch));
    // atoi gives 0 for a missing or non-numeric id, which the check below refuses.
    int browserId = atoi(commandLine->GetSwitchValue(kBrowserIdSwitch).ToString().c_str());
    if (!fromBrowser || !toBrowser || browserId <= 0) {
        LogError(L"A renderer was started without its browser's pipes");
        return kRendererBadSwitches;
    }
    CefRefPtr<CefRenderProcessHandler> handler = application ? application->GetRenderProcessHandler() : nullptr;
    CefRefPtr<RendererBrowser> browser = new RendererBrowser(browserId, toBrowser.get(), handler);
    browser->Serve(fromBrowser.get());
    return kRendererEnded;
}

}  // namespace engine
