// http and https addresses through libcurl.
#include "NavigationFetch.h"

#include "CurlEasy.h"
#include "TextConvert.h"

#include <urlmon.h>

namespace webcontrol {
namespace {

const long kConnectTimeoutSeconds = 20;
// A server that sends nothing for this long is taken as gone, so a navigation cannot hang forever.
const long kStalledSeconds = 60;
const long kMostRedirects = 10;
// Far above any page the programs show; a server cannot fill the memory.
const size_t kMostDocumentBytes = 32u << 20;

HRESULT StatusOfTransferError(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT: return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return INET_E_INVALID_CERTIFICATE;
    case CURLE_URL_MALFORMAT: return INET_E_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_UNKNOWN_PROTOCOL;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}

}  // namespace

PageFetchResult FetchHttp(const PageFetchRequest& request, const std::atomic<bool>& cancelled)
{
    PageFetchResult result;
    result.url = request.url;
    // The C runtime opens the CA file, and it takes paths in the ANSI code page.
    curlkit::CurlEasy curl(WideToAnsi(request.caFile));
    if (!curl.IsOpen()) {
        result.failure = INET_E_DOWNLOAD_FAILURE;
        return result;
    }
    curl.SetUrl(WideToUtf8(request.url));
    curl.FollowRedirects(kMostRedirects);
    curl.SetConnectTimeLimit(kConnectTimeoutSeconds);
    curl.SetStallLimit(kStalledSeconds);
    curl.CollectBody(result.body, kMostDocumentBytes);
    curl.OnProgress([&cancelled](curl_off_t, curl_off_t) { return !cancelled.load(); });
    const CURLcode code = curl.Perform();
    if (code != CURLE_OK) {
        result.failure = StatusOfTransferError(code);
        return result;
    }
    result.httpStatus = curl.ResponseCode();
    const std::string effective = curl.EffectiveUrl();
    if (!effective.empty())
        result.url = MultiByteToWide(effective, CP_UTF8);
    return result;
}

}  // namespace webcontrol
