#include "PageFetch.h"

#include "CurlEasy.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "WebAddress.h"

namespace engine {

const char kDevToolsUrl[] = "devtools://devtools/inspector.html";

namespace {

const long kConnectTimeoutSeconds = 15;
const long kTransferTimeoutSeconds = 60;
const long kMaxRedirects = 10;
const size_t kMaxDocumentSize = 32u << 20;

// A header with a line break in its name or value could add headers or requests of its own: it is left out.
void AddHeaders(curlkit::CurlEasy& curl, const CefRequest::HeaderMap& headers)
{
    for (const auto& header : headers) {
        if (!curl.AddHeader(header.first.ToString(), header.second.ToString()))
            LogError(L"A request header with a line break or a bad name was left out: " + header.first.ToWString());
    }
}

cef_errorcode_t ErrorCodeOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT: return ERR_CONNECTION_REFUSED;
    case CURLE_COULDNT_RESOLVE_HOST: return ERR_NAME_NOT_RESOLVED;
    case CURLE_OPERATION_TIMEDOUT: return ERR_TIMED_OUT;
    case CURLE_ABORTED_BY_CALLBACK: return ERR_ABORTED;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERR_UNKNOWN_URL_SCHEME;
    default: return ERR_FAILED;
    }
}

PageResult BuiltInPage(const std::string& url)
{
    PageResult page;
    page.reached = true;
    page.status = 200;
    page.url = url;
    return page;
}

PageResult Failure(cef_errorcode_t error, const CefString& text)
{
    PageResult page;
    page.error = error;
    page.errorText = text;
    return page;
}

}  // namespace

CefString NormalPageAddress(const CefString& url)
{
    curlkit::WebAddress address;
    return curlkit::ParseWebAddress(url.ToString(), address) ? CefString(address.normalized) : url;
}

PageResult FetchPage(const CefRefPtr<CefRequest>& request)
{
    const std::string url = request->GetURL().ToString();
    if (url == "about:blank" || url == kDevToolsUrl)
        return BuiltInPage(url);
    // The handlers may have changed the address: it is read once more, the same way.
    curlkit::WebAddress address;
    if (!curlkit::ParseWebAddress(url, address))
        return Failure(ERR_INVALID_URL, "Only http and https addresses that libcurl reads are fetched");
    curlkit::CurlEasy curl(State().httpsCaFile);
    if (!curl.IsOpen())
        return Failure(ERR_FAILED, "The network library cannot start a transfer");
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    AddHeaders(curl, headers);
    std::string body;
    curl.SetUrl(address.normalized);
    curl.SetMethod(request->GetMethod().ToString());
    curl.FollowRedirects(kMaxRedirects);
    curl.SetConnectTimeLimit(kConnectTimeoutSeconds);
    curl.SetTransferTimeLimit(kTransferTimeoutSeconds);
    curl.CollectBody(body, kMaxDocumentSize);
    curl.OnProgress([](curl_off_t, curl_off_t) { return State().running.load(); });
    const CURLcode code = curl.Perform();
    if (code == CURLE_FILESIZE_EXCEEDED)
        return Failure(ERR_FAILED, "The document is larger than the engine takes");
    if (code != CURLE_OK)
        return Failure(ErrorCodeOf(code), curl.ErrorText(code));
    PageResult page;
    page.reached = true;
    page.status = static_cast<int>(curl.ResponseCode());
    const std::string effectiveUrl = curl.EffectiveUrl();
    page.url = effectiveUrl.empty() ? address.normalized : effectiveUrl;
    page.body = std::move(body);
    return page;
}

}  // namespace engine
