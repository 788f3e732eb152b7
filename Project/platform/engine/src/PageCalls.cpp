/*
 * Runs the calls a page's text asks for, in order. pagescript reads them and read errors are
 * logged. Each call then invokes a member of the page's external object in the given V8 context,
 * asks the browser process to open a window or load a sub-frame through a wire message with the
 * frame's identifier and an address resolved against the frame's URL, or pauses the calling
 * thread. RunScriptText does the same one line at a time.
 */
#include "PageCalls.h"

#include <sstream>

#include "EngineLog.h"
#include "PageScript.h"
#include "Wire.h"

namespace engine {

namespace {

// external.<name>(...) exactly as script would: the global's "external" member, its function, a call.
void CallExternal(CefRefPtr<CefV8Context> context, const pagescript::PageCall& call)
{
    CefRefPtr<CefV8Value> external = context->GetGlobal()->GetValue("external");
    // A missing or non-object external gives no function, and the call is only logged.
    CefRefPtr<CefV8Value> function = external && external->IsObject() ? external->GetValue(call.name) : nullptr;
    if (!function || !function->IsFunction()) {
        LogError(L"Page call of external." + CefString(call.name).ToWString() + L", which is not a function");
        return;
    }
    CefV8ValueList arguments;
    for (const std::string& text : call.arguments)
        arguments.push_back(CefV8Value::CreateString(text));
    // external is the `this` of the call, every argument is a string, and the result is not used.
    function->ExecuteFunctionWithContext(context, external, arguments);
}

void RunCall(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
             const pagescript::PageCall& call)
{
    std::string address = pagescript::ResolvePageAddress(frame.GetURL().ToString(), call.address);
    switch (call.kind) {
    case pagescript::PageCallKind::External:
        CallExternal(context, call);
        break;
    case pagescript::PageCallKind::WindowOpen:
        browser.SendToBrowser(WireWriter(WireKind::OpenWindow).Int(frame.GetIdentifier()).Text(address).Data());
        break;
    case pagescript::PageCallKind::Pause:
        // Blocks the thread running the calls, so every later call waits: pause(500) delays the
        // next one by half a second.
        Sleep(call.pauseMs);
        break;
    case pagescript::PageCallKind::Frame:
        browser.SendToBrowser(WireWriter(WireKind::LoadSubFrame).Int(frame.GetIdentifier()).Text(address).Data());
        break;
    }
}

void LogSkipped(const std::string& text, const std::string& reason)
{
    LogError(L"Page call skipped: " + CefString(text).ToWString() + L": " + CefString(reason).ToWString());
}

}  // namespace

void RunPageCalls(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                  const std::string& document)
{
    // Every read error is logged before the first call runs.
    pagescript::PageCalls calls = pagescript::ReadPageCalls(document);
    for (const pagescript::PageCallError& error : calls.errors)
        LogSkipped("line " + std::to_string(error.line) + ": " + error.text, error.reason);
    for (const pagescript::PageCall& call : calls.calls)
        RunCall(frame, browser, context, call);
}

void RunScriptText(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                   const std::string& script)
{
    std::istringstream lines(script);
    std::string line, reason;
    // Each line is read and run in turn, so a call runs before a bad later line is seen; blank and
    // // lines give no reason and are passed over silently.
    while (std::getline(lines, line)) {
        pagescript::PageCall call;
        if (pagescript::ReadPageCallLine(line, call, reason))
            RunCall(frame, browser, context, call);
        else if (!reason.empty())
            LogSkipped(line, reason);
    }
}

}  // namespace engine
