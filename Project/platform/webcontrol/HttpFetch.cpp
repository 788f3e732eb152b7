// http and https addresses through libcurl.
#include "NavigationFetch.h"

#include <TextConvert.h>

#include <curl/curl.h>
#include <urlmon.h>

#include <memory>

namespace webcontrol {
namespace {

// A connect timeout ends the transfer with CURLE_OPERATION_TIMEDOUT, which StatusOfTransferError
// reports as INET_E_RESOURCE_NOT_FOUND.
const long kConnectTimeoutSeconds = 20;
// A server that sends nothing for this long is taken as gone, so a navigation cannot hang forever.
const long kStalledSeconds = 60;
// One more redirect than this ends the transfer with CURLE_TOO_MANY_REDIRECTS, which falls to the
// default INET_E_DOWNLOAD_FAILURE.
const long kMostRedirects = 10;

size_t AppendBody(char* data, size_t size, size_t count, void* body)
{
    // Returning size * count tells libcurl that every byte was taken, so the transfer goes on.
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

int StopWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which becomes
    // INET_E_DOWNLOAD_FAILURE. libcurl also calls this while no data flows, so a cancel is seen
    // during a stall too.
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

// Maps libcurl failures onto urlmon's INET_E codes. For example, an unknown host and a connect
// timeout both become INET_E_RESOURCE_NOT_FOUND, and any code not listed becomes
// INET_E_DOWNLOAD_FAILURE.
HRESULT StatusOfTransferError(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return INET_E_INVALID_CERTIFICATE;
    case CURLE_URL_MALFORMAT:
        return INET_E_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return INET_E_UNKNOWN_PROTOCOL;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

// `result` and `cancelled` are handed to libcurl by address, so both must stay alive until
// curl_easy_perform returns.
void SetTransferOptions(CURL* curl, const PageFetchRequest& request, const std::string& caFile, PageFetchResult& result, const std::atomic<bool>& cancelled)
{
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Without this, libcurl never calls the progress function and a cancel would go unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
    // Keeps libcurl from using signals, which it must not do when transfers run on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // A speed below 1 byte per second for kStalledSeconds ends the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    if (request.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    else
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
}

}  // namespace

PageFetchResult FetchHttp(const PageFetchRequest& request, const std::atomic<bool>& cancelled)
{
    PageFetchResult result;
    // The asked address is set first, so a failure still reports it. A success replaces it with
    // the address reached after any redirects.
    result.url = request.url;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.failure = INET_E_DOWNLOAD_FAILURE;
        return result;
    }
    const std::string url = WideToUtf8(request.url);
    // The C runtime opens the CA file, and it takes paths in the ANSI code page.
    const std::string caFile = WideToAnsi(request.caFile);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    SetTransferOptions(curl.get(), request, caFile, result, cancelled);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        result.failure = StatusOfTransferError(code);
        return result;
    }
    // An HTTP error status such as 404 is still a completed transfer, so it arrives here with its
    // body rather than as a failure.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.httpStatus);
    char* effective = nullptr;
    // libcurl reports the effective address in UTF-8, which is converted back to the wide form the
    // request used.
    if (curl_easy_getinfo(curl.get(), CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        result.url = MultiByteToWide(effective, CP_UTF8);
    return result;
}

}  // namespace webcontrol
