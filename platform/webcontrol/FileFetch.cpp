// file: addresses, read from the disk as the page's document.
#include "NavigationFetch.h"

#include "OwnedHandle.h"

#include <shlwapi.h>
#include <urlmon.h>

namespace webcontrol {
namespace {

// Appends the file in 16 KiB chunks until ReadFile reads zero bytes at the end of the file. It
// returns false when the file cannot be opened or a read fails, and body may then hold a partial
// read.
bool ReadWholeFile(const std::wstring& path, std::string& body)
{
    const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    char buffer[16384];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
        body.append(buffer, read);
    return ok;
}

}  // namespace

PageFetchResult FetchFile(const std::wstring& url)
{
    PageFetchResult result;
    result.url = url;
    wchar_t path[MAX_PATH * 4];
    DWORD size = ARRAYSIZE(path);
    // A URL that gives no path yields INET_E_INVALID_URL, and an unreadable file yields
    // INET_E_OBJECT_NOT_FOUND.
    if (FAILED(PathCreateFromUrlW(url.c_str(), path, &size, 0)))
        result.failure = INET_E_INVALID_URL;
    else if (!ReadWholeFile(path, result.body))
        result.failure = INET_E_OBJECT_NOT_FOUND;
    return result;
}

}  // namespace webcontrol
