#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace TessikSdk {

// Unpacks one 7z archive into a folder with the 7-Zip extraction library, on a thread of its own.
class Bit7zTool {
public:
    explicit Bit7zTool(std::wstring dllPath);

    // Returns at once; the worker owns a copy of this tool and ends in exactly one of the success and
    // failure callbacks. All callbacks run on the worker.
    void extract(std::wstring archivePath, std::wstring destDir);

    // The worker's body, also callable on the caller's thread.
    void extractWorker(const std::wstring& archivePath, const std::wstring& destDir);

    std::function<void(double done)> m_progressCallback;  // 0.0 to 1.0
    std::function<void(std::wstring name)> m_fileCallback;
    std::function<void(std::wstring archivePath)> m_successCallback;
    std::function<void(std::wstring archivePath, std::string error)> m_failCallback;
    // The archive was sound but the folder refused a write (a full disk, a file that cannot be written):
    // called in place of m_failCallback when set, for fetching the archive again would not help.
    std::function<void(std::wstring archivePath, std::string error)> m_diskErrorCallback;

private:
    void onTotal(uint64_t total);
    void onProgress(uint64_t done);
    void onFile(std::wstring name);

    std::wstring m_dllPath;
    uint64_t m_totalSize = 0;
};

}  // namespace TessikSdk
