// The client's file download: one address into one file, the progress posted to a window.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

class HttpUtil {
public:
    static HttpUtil& Instance();

    // The window that receives WM_CLIENT_DOWNLOAD_PROGRESS; the last call wins for every download.
    void SetHwnd(HWND window);

    // Downloads `url` (http or https only, the server's certificate verified against the Windows
    // store and the client's CA file) into `filePath`, both in the ANSI code page. The bytes go to a
    // temporary file beside the target, which takes the target's name only when the whole answer
    // came with a success status: a failed download leaves no file under the target's name.
    bool DownloadFile(const std::string& url, const std::string& filePath);

    // libcurl's result of the last download (0 success); an HTTP error status counts as
    // CURLE_HTTP_RETURNED_ERROR, a file that cannot be written as CURLE_WRITE_ERROR.
    int LastCode() const { return lastCode; }

    HttpUtil(const HttpUtil&) = delete;
    HttpUtil& operator=(const HttpUtil&) = delete;

private:
    HttpUtil();

    std::atomic<int> lastCode{0};
    std::atomic<HWND> progressWindow{nullptr};
};
