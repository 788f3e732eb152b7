/*
 * Downloads one address into a file through a libcurl easy handle. The body streams into a
 * temporary file, which is renamed over the target only after a complete answer with a success
 * status. Meanwhile a poster sends the window each new percentage. The singleton keeps the last
 * result code and the progress window in atomics, so more than one thread may read and set them.
 */
#include "HttpUtil.h"

#include "ClientMessages.h"
#include "CurlEasy.h"
#include "CurlGlobal.h"
#include "Logger.h"
#include "TextConvert.h"
#include "TokenMask.h"
#include "VemoSettings.h"

#include <fstream>

namespace {

const long kConnectSeconds = 10;
const long kMostRedirects = 10;
// A server that sends nothing for this long is taken as gone; the whole transfer has no limit.
const long kStallSeconds = 60;

// Posts the percentage each time it grows, never the same value twice.
class ProgressPoster {
public:
    explicit ProgressPoster(HWND window) : window_(window) {}
    void Report(curl_off_t expected, curl_off_t received)
    {
        if (expected <= 0)
            return;
        // For 250 of 1000 bytes this gives 25. last_ starts at a value no percentage takes, so the
        // first report always posts, even 0.
        const WPARAM percent = static_cast<WPARAM>(received * 100 / expected);
        if (percent == last_)
            return;
        last_ = percent;
        PostMessageW(window_, WM_CLIENT_DOWNLOAD_PROGRESS, percent, 0);
    }

private:
    HWND window_;
    WPARAM last_ = static_cast<WPARAM>(-1);
};

CURLcode Transfer(const std::string& url, std::ofstream& out, HWND window)
{
    curlkit::CurlEasy curl(VEMO_HTTP_CA_FILE);
    curl.SetUrl(url);
    curl.FollowRedirects(kMostRedirects);
    curl.SetConnectTimeLimit(kConnectSeconds);
    curl.SetStallLimit(kStallSeconds);
    curl.OnBody([&out](const char* data, size_t bytes) {
        out.write(data, static_cast<std::streamsize>(bytes));
        // Once the file stream has failed, the callback returns 0 instead of the byte count,
        // telling the transfer the bytes were not taken.
        return out ? bytes : 0;
    });
    ProgressPoster poster(window);
    curl.OnProgress([&poster](curl_off_t expected, curl_off_t received) {
        poster.Report(expected, received);
        return true;
    });
    const CURLcode result = curl.Perform();
    // A completed answer with an error status still counts as a failure, so an error page never
    // takes the target's name.
    if (result == CURLE_OK && curl.ResponseCode() >= 400)
        return CURLE_HTTP_RETURNED_ERROR;
    return result;
}

}  // namespace

HttpUtil& HttpUtil::Instance()
{
    static HttpUtil instance;
    return instance;
}

HttpUtil::HttpUtil() : lastCode(curlkit::CurlStarted()) {}

void HttpUtil::SetHwnd(HWND window)
{
    progressWindow = window;
}

bool HttpUtil::DownloadFile(const std::string& url, const std::string& filePath)
{
    const std::wstring target = AnsiToWide(filePath);
    const std::wstring partial = target + L".download";
    std::ofstream out(partial.c_str(), std::ios::binary | std::ios::trunc);
    if (!out) {
        VEMO_LOG_AS("HttpUtil::DownloadFile", 0, L"fopen_s false file:" << target);
        lastCode = CURLE_WRITE_ERROR;
        return false;
    }
    CURLcode result = Transfer(url, out, progressWindow);
    out.close();
    // Closing flushes the stream, so its state is checked only after the close; the replacing move
    // makes an existing target give way.
    if (result == CURLE_OK && (!out || !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)))
        result = CURLE_WRITE_ERROR;
    if (result != CURLE_OK) {
        DeleteFileW(partial.c_str());
        VEMO_LOG_AS("HttpUtil::DownloadFile", 0,
                    L"HttpUtil::DownloadFile code:" << static_cast<int>(result) << L" url:"
                                                    << MaskToken(AnsiToWide(url)));
    }
    lastCode = result;
    return result == CURLE_OK;
}
