// A download job: fetches one file with HttpUtil on the calling thread (a thread of its own, as
// the transfer blocks until it ends) and tells `window` the outcome with WM_CLIENT_DOWNLOAD_DONE.
#pragma once

#include <windows.h>

#include <string>

struct ThreadDownloadFile {
    std::wstring url;
    std::wstring filePath;
    HWND window = nullptr;  // receives the progress and the outcome

    void ThreadRun() const;
};
