#include "PageFetch.h"

#include "CurlEasy.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "RedirectWalk.h"
#include "WebAddress.h"

namespace engine {

const char kDevToolsUrl[] = "devtools://devtools/inspector.html";

namespace {

const long kConnectTimeoutSeconds = 15;
const long kTransferTimeoutSeconds = 60;
const int kMaxRedirects = 10;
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

PageResult WalkFailure(const curlkit::WalkResult& walk)
{
    switch (walk.end) {
    case curlkit::WalkEnd::RefusedRedirect:
        return Failure(ERR_UNSAFE_REDIRECT, "A redirect to an address that is no http or https address, or that "
                                            "carries a user name or password, was refused");
    case curlkit::WalkEnd::TooManyRedirects: return Failure(ERR_TOO_MANY_REDIRECTS, "Too many redirects");
    default: break;
    }
    if (walk.code == CURLE_FILESIZE_EXCEEDED)
        return Failure(ERR_FAILED, "The document is larger than the engine takes");
    return Failure(ErrorCodeOf(walk.code), walk.errorText);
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
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    const std::string method = request->GetMethod().ToString();
    std::string body;
    // Redirects are followed here, not by libcurl: each new address must be an http or https
    // address without a user name or password, as the client's request handler refuses the first.
    const curlkit::WalkResult walk =
        curlkit::FetchFollowingRedirects(State().httpsCaFile, address, kMaxRedirects, [&](curlkit::CurlEasy& curl) {
            body.clear();
            AddHeaders(curl, headers);
            curl.SetMethod(method);
            curl.SetConnectTimeLimit(kConnectTimeoutSeconds);
            curl.SetTransferTimeLimit(kTransferTimeoutSeconds);
            curl.CollectBody(body, kMaxDocumentSize);
            curl.OnProgress([](curl_off_t, curl_off_t) { return State().running.load(); });
        });
    if (walk.end != curlkit::WalkEnd::Answered)
        return WalkFailure(walk);
    PageResult page;
    page.reached = true;
    page.status = static_cast<int>(walk.status);
    page.url = walk.url;
    page.body = std::move(body);
    return page;
}

}  // namespace engine
