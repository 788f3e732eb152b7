#pragma once
#include "PackageFile.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class DownloadAttempt;

namespace curlkit {
class CurlEasy;
}

namespace TessikSdk {

enum class DownloadFailure {
    Unavailable,  // not http or https, or the package's size cannot be learnt
    DiskFull,     // the disk refused a write; the file and its record stay for the next run
};

// Fetches one file over http or https into a local file, in attempts that each resume at the file's
// current end, until the file holds the whole size the server named.
class HttpDownload {
public:
    using StartCallback = std::function<void(int32_t local, int32_t total)>;
    using ProgressCallback = std::function<void(double percent, double total, double done, double speed)>;
    using SuccCallback = std::function<void(std::string path)>;
    // The download ends without the package; the reason is for the debugger output.
    using FailCallback = std::function<void(DownloadFailure failure, std::string reason)>;
    // The download has brought no byte of the package for `m_waitingAfter` (true: it waits for the
    // network and goes on trying), or brings bytes again after that (false).
    using WaitingCallback = std::function<void(bool waiting)>;
    // Waits before the next attempt; false ends the download (only tests stop it this way).
    using PauseFunction = std::function<bool(std::chrono::milliseconds pause)>;
    // Opens the download file for an attempt (OpenPackageFile; tests hand a disk that fills up).
    using FileOpener = std::function<std::unique_ptr<PackageFile>(const std::string& path)>;

    HttpDownload();

    // Returns at once; a detached worker owns a copy of this object.
    void download(std::string url, std::string path);
    // The worker's body: the size probe, then attempts until the file is complete.
    void downloadWorker(const std::string& url, const std::string& path);
    // One attempt of at most timeoutSeconds; true when the file is complete afterwards.
    bool downloadPart(int total, int timeoutSeconds, const std::string& url, const std::string& path);

    curlkit::CurlEasy* m_curl = nullptr;  // the attempt in progress, for the progress function
    int32_t m_total = 0;
    int32_t m_local = 0;
    ProgressCallback m_DownloadProgressCallBack;
    StartCallback m_DownloadStartCallBack;
    SuccCallback m_DownloadSuccCallBack;
    FailCallback m_DownloadFailCallBack;
    WaitingCallback m_DownloadWaitingCallBack;
    // A few minutes: longer than a slow server's pause, short enough that the player is not left guessing.
    std::chrono::milliseconds m_waitingAfter = std::chrono::minutes(3);
    std::string m_caFile;  // for https; empty: the system's store
    PauseFunction m_pause;
    FileOpener m_openFile;

private:
    // How the last attempt that did not complete the file ended.
    enum class AttemptEnd { Incomplete, SizeChanged, DiskFull };

    int32_t probeSize(const std::string& url);
    void prepare(curlkit::CurlEasy& curl, const std::string& url, long timeoutSeconds);
    // libcurl's progress: the bytes it expects in this attempt (its received count includes bytes that
    // were refused, so the file's own count is used).
    void onCurlProgress(curl_off_t expected);

    CURLcode transfer(DownloadAttempt& attempt, const std::string& url, int timeoutSeconds);

    // Makes the file the beginning of this package: a file recorded for another address or size, or
    // for none, is emptied and recorded for this one before any byte goes in. False when it cannot be.
    bool claimFile(PackageFile& file, const std::string& url, int32_t total, const std::string& path);
    void fail(DownloadFailure failure, const std::string& reason);
    // Bytes came into the file since the last call, or an attempt ended without any.
    void noteProgress(bool bytesCame);

    std::chrono::steady_clock::time_point m_lastBytes;  // when the package last grew
    bool m_waiting = false;                             // the waiting callback last heard true
    int64_t m_attemptWritten = 0;                       // what the attempt in progress had written
    DownloadAttempt* m_attempt = nullptr;               // the running attempt, for the progress function
    AttemptEnd m_attemptEnd = AttemptEnd::Incomplete;
};

}  // namespace TessikSdk
