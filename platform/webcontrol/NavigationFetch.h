// Fetching the document of one navigation: http and https through libcurl, file from the disk,
// about:blank from nothing. Runs on a worker thread; nothing here touches a window.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace webcontrol {

struct PageFetchRequest {
    std::wstring url;
    std::wstring caFile;  // trust anchors for https beside or instead of the Windows store (curlkit::TlsBackend)
};

struct PageFetchResult {
    HRESULT failure = S_OK;  // an INET_E_* status when no answer came
    long httpStatus = 0;     // the server's answer, for http and https
    std::wstring url;        // where the document came from, after redirects
    std::string body;        // the document, or the server's error page
};

// The status a NavigateError event reports for this result, or 0 when the navigation succeeded:
// the INET_E_* status when the host could not be reached (the server or proxy not found, the port
// closed) or the address could not be read, the HTTP status when the server answered 400 or above.
LONG NavigateErrorStatus(const PageFetchResult& result);

// Fetches the whole document; `cancelled` set by another thread ends the transfer early.
PageFetchResult FetchPage(const PageFetchRequest& request, const std::atomic<bool>& cancelled);

// The two ways to fetch, chosen by FetchPage from the address's scheme.
PageFetchResult FetchHttp(const PageFetchRequest& request, const std::atomic<bool>& cancelled);
PageFetchResult FetchFile(const std::wstring& url);

}  // namespace webcontrol
