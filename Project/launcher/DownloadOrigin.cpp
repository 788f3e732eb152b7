#include "DownloadOrigin.h"

#include "OwnedFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The size first: an address can hold anything but a line break, which libcurl refuses anyway.
std::string RecordText(const std::string& url, int64_t size)
{
    return std::to_string(size) + "\n" + url + "\n";
}

}  // namespace

std::string DownloadOriginPath(const std::string& downloadPath)
{
    return downloadPath + ".origin";
}

bool IsDownloadOf(const std::string& downloadPath, const std::string& url, int64_t size)
{
    // A missing record reads as nothing, which no record text is.
    std::ifstream in(DownloadOriginPath(downloadPath), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text == RecordText(url, size);
}

bool RecordDownloadOf(const std::string& downloadPath, const std::string& url, int64_t size)
{
    return WriteWholeFile(DownloadOriginPath(downloadPath), RecordText(url, size), "wb");
}

bool ForgetDownloadOrigin(const std::string& downloadPath)
{
    return std::remove(DownloadOriginPath(downloadPath).c_str()) == 0 || errno == ENOENT;
}
