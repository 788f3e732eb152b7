// http and https addresses through libcurl, each address (the first and every redirect's) read by
// the ground floor's one reader.
#include "NavigationFetch.h"

#include "CurlEasy.h"
#include "RedirectWalk.h"
#include "TextConvert.h"
#include "WebAddress.h"

#include <urlmon.h>

namespace webcontrol {
namespace {

const long kConnectTimeoutSeconds = 20;
// A server that sends nothing for this long is taken as gone, so a navigation cannot hang forever.
const long kStalledSeconds = 60;
const int kMostRedirects = 10;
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

HRESULT StatusOfWalk(const curlkit::WalkResult& walk)
{
    switch (walk.end) {
    case curlkit::WalkEnd::Answered: return S_OK;
    case curlkit::WalkEnd::TransferFailed: return StatusOfTransferError(walk.code);
    case curlkit::WalkEnd::RefusedRedirect:
    case curlkit::WalkEnd::TooManyRedirects: return INET_E_REDIRECT_FAILED;
    }
    return INET_E_DOWNLOAD_FAILURE;
}

}  // namespace

PageFetchResult FetchHttp(const PageFetchRequest& request, const std::atomic<bool>& cancelled)
{
    PageFetchResult result;
    result.url = request.url;
    // A user name before "@" dresses one host up as another ("https://game\x@other/"): such an
    // address is not fetched at all, as the browser module refuses it.
    curlkit::WebAddress address;
    if (!curlkit::ParseWebAddress(WideToUtf8(request.url), address) || address.hasUserInfo) {
        result.failure = INET_E_INVALID_URL;
        return result;
    }
    // The C runtime opens the CA file, and it takes paths in the ANSI code page.
    const curlkit::WalkResult walk = curlkit::FetchFollowingRedirects(
        WideToAnsi(request.caFile), address, kMostRedirects, [&](curlkit::CurlEasy& curl) {
            result.body.clear();
            curl.SetConnectTimeLimit(kConnectTimeoutSeconds);
            curl.SetStallLimit(kStalledSeconds);
            curl.CollectBody(result.body, kMostDocumentBytes);
            curl.OnProgress([&cancelled](curl_off_t, curl_off_t) { return !cancelled.load(); });
        });
    result.failure = StatusOfWalk(walk);
    // The answer that redirected is no document of the page's: its calls must not run.
    if (walk.end == curlkit::WalkEnd::RefusedRedirect || walk.end == curlkit::WalkEnd::TooManyRedirects)
        result.body.clear();
    if (FAILED(result.failure))
        return result;
    result.httpStatus = walk.status;
    result.url = MultiByteToWide(walk.url, CP_UTF8);
    return result;
}

}  // namespace webcontrol
