/*
 * Fetches a page's document for the engine with libcurl instead of the browser's network stack.
 * about:blank and the devtools page get an empty 200 without a transfer, and anything but http or
 * https is refused. The request's method and checked headers are sent, up to ten redirects within
 * those two schemes are followed, and the body is gathered through Collect up to 32 MiB.
 * StopWithEngine aborts the transfer once the engine stops running, and curl's errors map to CEF
 * error codes.
 */
#include "PageFetch.h"

#include <curl/curl.h>

#include <memory>

#include "EngineLog.h"
#include "EngineState.h"

namespace engine {

const char kDevToolsUrl[] = "devtools://devtools/inspector.html";

namespace {

const long kConnectTimeoutSeconds = 15;
const long kTransferTimeoutSeconds = 60;
const long kMaxRedirects = 10;
// 32 << 20 bytes is 33,554,432, that is 32 MiB.
const size_t kMaxDocumentSize = 32u << 20;

struct Transfer {
    std::string body;
    // Tells a refusal for size apart from other write failures, which curl reports the same way.
    bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    Transfer* transfer = static_cast<Transfer*>(user);
    // Checked before appending, so the body never passes the limit. With 10 bytes of room a
    // 16-byte piece is refused whole, and returning 0 makes curl stop the transfer.
    if (transfer->body.size() + size * count > kMaxDocumentSize) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, size * count);
    return size * count;
}

// curl calls this during the transfer; a nonzero return aborts it with CURLE_ABORTED_BY_CALLBACK,
// which ErrorCodeOf turns into ERR_ABORTED.
int StopWithEngine(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return State().running ? 0 : 1;
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// A header with a line break in its name or value could add headers or requests of its own: it is left out.
curl_slist* HeaderList(const CefRequest::HeaderMap& headers)
{
    curl_slist* list = nullptr;
    for (const auto& header : headers) {
        std::string name = header.first.ToString(), value = header.second.ToString();
        // A colon in the name would move the split between name and value.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            LogError(L"A request header with a line break or a bad name was left out: " + header.first.ToWString());
            continue;
        }
        // "Name;" is how an empty value is sent; "Name:" would remove the header.
        list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    return list;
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

bool IsWebAddress(const std::string& url)
{
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

PageResult Failure(cef_errorcode_t error, const CefString& text)
{
    PageResult page;
    page.error = error;
    page.errorText = text;
    return page;
}

}  // namespace

PageResult FetchPage(const CefRefPtr<CefRequest>& request)
{
    std::string url = request->GetURL().ToString();
    if (url == "about:blank" || url == kDevToolsUrl)
        return BuiltInPage(url);
    if (!IsWebAddress(url))
        return Failure(ERR_UNKNOWN_URL_SCHEME, "Only http and https addresses are fetched");
    // Owned here so that every return below cleans the handle up.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Failure(ERR_FAILED, "The network library cannot start a transfer");
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    // Lives until the function ends, since curl reads the list during curl_easy_perform.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(HeaderList(headers), curl_slist_free_all);
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, request->GetMethod().ToString().c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a Location to any other scheme fails the
    // transfer.
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Certificates are checked against the operating system's store.
    curl_easy_setopt(curl.get(), CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
    // Progress must be on for the transfer-info callback to be called.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, StopWithEngine);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(curl.get());
    // Checked before the code, since Collect's refusal ends the transfer with a write error of its
    // own.
    if (transfer.tooLarge)
        return Failure(ERR_FAILED, "The document is larger than the engine takes");
    if (code != CURLE_OK)
        return Failure(ErrorCodeOf(code), *errorText ? errorText : curl_easy_strerror(code));
    PageResult page;
    // Counts as reached for any HTTP status, 404 included, and the caller judges the status.
    page.reached = true;
    long status = 0;
    char* effectiveUrl = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl.get(), CURLINFO_EFFECTIVE_URL, &effectiveUrl);
    page.status = static_cast<int>(status);
    // The address after redirects, or the requested one when curl gives none.
    page.url = effectiveUrl ? effectiveUrl : url;
    page.body = std::move(transfer.body);
    return page;
}

}  // namespace engine
