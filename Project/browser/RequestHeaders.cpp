// The headers every request of every browser of the module carries, and the addresses none goes to.
#include "CefClientHandler.h"

#include <MachineId.h>
#include <TextConvert.h>

#include "AddressRule.h"
#include "VistrelLog.h"

// Returns the client handler itself, so OnBeforeResourceLoad below sees every resource request of
// every browser this handler serves.
CefRefPtr<CefResourceRequestHandler> CefClientHandler::GetResourceRequestHandler(CefRefPtr<CefBrowser>,
                                                                                 CefRefPtr<CefFrame>,
                                                                                 CefRefPtr<CefRequest>, bool, bool,
                                                                                 const CefString&, bool&)
{
    return this;
}

// A header the request already carries stays; ours stands beside it.
CefResourceRequestHandler::ReturnValue CefClientHandler::OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser,
                                                                              CefRefPtr<CefFrame>,
                                                                              CefRefPtr<CefRequest> request,
                                                                              CefRefPtr<CefCallback>)
{
    const std::string url = request->GetURL().ToString();
    // A refused address is cancelled before any header is added. Its refusal goes through the
    // tally, so a page repeating it writes one line.
    if (IsRefusedAddress(url)) {
        LogVistrelRefusal(browser->GetIdentifier(), L"A page on an address with a user name or password was refused (" +
                                                        SenderOfAddress(url) + L")");
        return RV_CANCEL;
    }
    // The machine identifier is read anew for each request and sent under two header names.
    const std::string machineId = WideToAnsi(GetMachineId());
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    // HeaderMap is a multimap, so emplace adds an entry even when the name is present, and nothing
    // the page set is replaced.
    headers.emplace("Access-Control-Allow-Origin", "*");
    headers.emplace("cefVersion", cefVersion);
    headers.emplace("version", clientVersion);
    headers.emplace("guid", machineId);
    headers.emplace("zcid", machineId);
    headers.emplace("channel", "40022");
    headers.emplace("product", "QZZarn");
    // The edited map replaces the request's headers in one call, only after all additions are
    // made.
    request->SetHeaderMap(headers);
    return RV_CONTINUE;
}
