// The browser-process end of the page bridge: bridge messages from renderers become host messages.
#include "CefClientHandler.h"

#include <JsBridgeNames.h>
#include <TextConvert.h>
#include <WebAddress.h>

#include "BridgeMap.h"
#include "CefHostMessages.h"
#include "HostMessagePost.h"
#include "VistrelLog.h"

namespace {

std::string FirstTextInAnsi(const CefRefPtr<CefListValue>& arguments)
{
    // Only the first argument is read, converted to the ANSI code page, which is the form the host
    // messages carry.
    return WideToAnsi(arguments->GetString(0).ToWString());
}

// Why a call of a page trusted this far is dropped; empty when it goes through.
std::wstring RefusalOf(BridgeTrust trust, const std::wstring& name, const CefRefPtr<CefListValue>& arguments)
{
    // Full passes every call; FramedWindowCalls passes only what IsFramedWindowCall accepts; None,
    // and any other value, ends up at the general refusal.
    switch (trust) {
    case BridgeTrust::Full: return std::wstring();
    case BridgeTrust::FramedWindowCalls:
        // Judged on the very text the host will read.
        if (IsFramedWindowCall(name, FirstTextInAnsi(arguments)))
            return std::wstring();
        return L"Bridge call " + name +
               L" from a page on the browser's own host, which may only move its window, was dropped";
    case BridgeTrust::None: break;
    }
    return L"Bridge call " + name + L" from a page not allowed to use the bridge was dropped";
}

}  // namespace

std::wstring SenderOfAddress(const std::string& url)
{
    curlkit::WebAddress address;
    if (curlkit::ParseWebAddress(url, address))
        return CefString(address.scheme + "://" + address.host).ToWString();
    // An address the parser rejects keeps only the text before its first colon: "x:y" logs as "x:
    // page".
    return CefString(url.substr(0, url.find(':'))).ToWString() + L": page";
}

void CefClientHandler::RegisterMessageHandlers()
{
    // A raw pointer is enough, because SharedClientHandler keeps the handler for the rest of the
    // process.
    CefClientHandler* self = this;
    // Assignment replaces any earlier entry, so registering twice leaves one handler per name.
    TheBridgeMap()[JsBridgeNames::CefOderRequest] = [self](CefRefPtr<CefBrowser> browser,
                                                           CefRefPtr<CefListValue> arguments) {
        self->OnOderRequest(browser, arguments);
    };
    TheBridgeMap()[JsBridgeNames::Cef_Function] = [self](CefRefPtr<CefBrowser> browser,
                                                         CefRefPtr<CefListValue> arguments) {
        self->OnCefFunction(browser, arguments);
    };
}

bool CefClientHandler::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefProcessId,
                                                CefRefPtr<CefProcessMessage> message)
{
    const std::wstring name = message->GetName().ToWString();
    auto found = TheBridgeMap().find(name);
    // Names not in the map, or with an empty handler, are left unhandled for the engine to pass
    // on.
    if (found == TheBridgeMap().end() || !found->second)
        return false;
    // Trust is judged from the frame that sent the message, together with the browser's creation
    // address.
    const std::wstring refusal = RefusalOf(TrustOf(browser, frame), name, message->GetArgumentList());
    if (!refusal.empty()) {
        LogVistrelRefusal(browser->GetIdentifier(),
                          refusal + L" (" + SenderOfAddress(frame ? frame->GetURL().ToString() : std::string()) + L")");
        // A refused call is also reported as unhandled after it is logged.
        return false;
    }
    // True marks the message handled; the handler receives the same argument list that was judged.
    found->second(browser, message->GetArgumentList());
    return true;
}

void CefClientHandler::OnOderRequest(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments)
{
    // lParam is 0; the identifier serves only for logging a dropped post.
    PostStringToHost(GetHostParentWindow(browser), WM_CEF_ODER_REQUEST, FirstTextInAnsi(arguments), 0,
                     browser->GetIdentifier());
}

void CefClientHandler::OnCefFunction(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments)
{
    PostStringToHost(GetHostParentWindow(browser), WM_CEF_FUNCTION, FirstTextInAnsi(arguments), 0,
                     browser->GetIdentifier());
}
