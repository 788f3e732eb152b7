// A download's record: what to fetch and where, and whom to tell of its progress and end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct DownloadTask {
    std::wstring url;
    std::wstring filePath;
    uint64_t totalSize = 0;  // expected bytes
    std::wstring name;
    std::function<void(double)> progressCallback;  // the fraction done, 0 to 1
    std::function<void(const std::wstring&)> completionCallback;

    // Nothing is reported while the expected size is unknown (0).
    void ReportProgress(uint64_t bytesDone) const;
    void ReportComplete(const std::wstring& text) const;
};
