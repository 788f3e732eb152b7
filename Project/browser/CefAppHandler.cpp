#include "CefAppHandler.h"

#include "BridgeMap.h"
#include "CBrowserV8Handler.h"

// The same in every process, whatever its kind, and whatever the host's own command line holds.
void CefAppHandler::OnBeforeCommandLineProcessing(const CefString&, CefRefPtr<CefCommandLine> commandLine)
{
    commandLine->AppendSwitch("no-proxy-server");
    commandLine->AppendSwitchWithValue("autoplay-policy", "no-user-gesture-required");
    commandLine->AppendSwitchWithValue("override-plugin-power-saver-for-testing", "never");
    commandLine->AppendSwitch("--enable-print-preview");
    commandLine->AppendSwitch("enable-experimental-web-platform-features");
}

// Every context gets its own `external` holding one function per bridge name, and nothing else.
void CefAppHandler::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefV8Context> context)
{
    CefRefPtr<CefV8Value> external = CefV8Value::CreateObject(nullptr, nullptr);
    context->GetGlobal()->SetValue("external", external, V8_PROPERTY_ATTRIBUTE_NONE);
    for (const auto& entry : TheBridgeMap())
        RegisterJsFunction(entry.first, external);
}
