/*
 * Sends each navigation to the fetcher for its scheme, and turns a finished fetch into the status
 * a NavigateError event reports.
 */
#include "NavigationFetch.h"

#include "TextCase.h"

#include <urlmon.h>

namespace webcontrol {
namespace {

std::wstring SchemeOf(const std::wstring& url)
{
    const size_t colon = url.find(L':');
    return ToLowerText(colon == std::wstring::npos ? std::wstring() : url.substr(0, colon));
}

}  // namespace

LONG NavigateErrorStatus(const PageFetchResult& result)
{
    if (FAILED(result.failure))
        return result.failure;
    return result.httpStatus >= 400 ? static_cast<LONG>(result.httpStatus) : 0;
}

PageFetchResult FetchPage(const PageFetchRequest& request, const std::atomic<bool>& cancelled)
{
    const std::wstring scheme = SchemeOf(request.url);
    if (scheme == L"http" || scheme == L"https")
        return FetchHttp(request, cancelled);
    if (scheme == L"file")
        return FetchFile(request.url);
    PageFetchResult result;
    result.url = request.url;
    if (request.url == L"about:blank")
        return result;
    result.failure = INET_E_UNKNOWN_PROTOCOL;
    return result;
}

}  // namespace webcontrol
