// The headers every request of every browser of the module carries.
#include "CefClientHandler.h"

#include <MachineId.h>
#include <TextConvert.h>

CefRefPtr<CefResourceRequestHandler> CefClientHandler::GetResourceRequestHandler(CefRefPtr<CefBrowser>,
                                                                                 CefRefPtr<CefFrame>,
                                                                                 CefRefPtr<CefRequest>, bool, bool,
                                                                                 const CefString&, bool&)
{
    return this;
}

// A header the request already carries stays; ours stands beside it.
CefResourceRequestHandler::ReturnValue CefClientHandler::OnBeforeResourceLoad(CefRefPtr<CefBrowser>,
                                                                              CefRefPtr<CefFrame>,
                                                                              CefRefPtr<CefRequest> request,
                                                                              CefRefPtr<CefCallback>)
{
    const std::string machineId = WideToAnsi(GetMachineId());
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    headers.emplace("Access-Control-Allow-Origin", "*");
    headers.emplace("cefVersion", cefVersion);
    headers.emplace("version", clientVersion);
    headers.emplace("guid", machineId);
    headers.emplace("zcid", machineId);
    headers.emplace("channel", "40022");
    headers.emplace("product", "QZZarn");
    request->SetHeaderMap(headers);
    return RV_CONTINUE;
}
