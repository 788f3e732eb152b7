// The browser-process end of the page bridge: bridge messages from renderers become host messages.
#include "CefClientHandler.h"

#include <JsBridgeNames.h>
#include <TextConvert.h>

#include "BridgeMap.h"
#include "CefHostMessages.h"
#include "HostMessagePost.h"
#include "VistrelLog.h"
#include "WebAddress.h"

namespace {

// Only the scheme and host of a refused page reach the log: its address may carry a player's token.
std::wstring SenderForLog(CefRefPtr<CefFrame> frame)
{
    const std::string url = frame ? frame->GetURL().ToString() : std::string();
    WebAddress address;
    if (ParseWebAddress(url, address))
        return CefString(address.scheme + "://" + address.host).ToWString();
    return CefString(url.substr(0, url.find(':'))).ToWString() + L": page";
}

std::string FirstTextInAnsi(const CefRefPtr<CefListValue>& arguments)
{
    return WideToAnsi(arguments->GetString(0).ToWString());
}

}  // namespace

void CefClientHandler::RegisterMessageHandlers()
{
    CefClientHandler* self = this;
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
    if (found == TheBridgeMap().end() || !found->second)
        return false;
    if (!IsAllowedSender(browser, frame)) {
        LogVistrel(L"Bridge call " + name + L" from a page not allowed to use the bridge was dropped (" +
                   SenderForLog(frame) + L")");
        return false;
    }
    found->second(browser, message->GetArgumentList());
    return true;
}

void CefClientHandler::OnOderRequest(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments)
{
    PostStringToHost(GetHostParentWindow(browser), WM_CEF_ODER_REQUEST, FirstTextInAnsi(arguments), 0);
}

void CefClientHandler::OnCefFunction(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> arguments)
{
    PostStringToHost(GetHostParentWindow(browser), WM_CEF_FUNCTION, FirstTextInAnsi(arguments), 0);
}
