#include "HttpDownload.h"

#include "CurlEasy.h"
#include "DebugLog.h"
#include "DetachedThread.h"
#include "DownloadAttempt.h"
#include "DownloadOrigin.h"
#include "RetryPause.h"
#include "TextConvert.h"
#include "VemoSettings.h"
#include "WebAddress.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <thread>

namespace TessikSdk {

namespace {

const int kAttemptSeconds = 30;
const int kReadBytes = 10 * 1024 * 1024;

int64_t LocalLength(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SleepFor(std::chrono::milliseconds pause)
{
    std::this_thread::sleep_for(pause);
    return true;
}

std::wstring SpeedLine(double speed)
{
    const char* unit = "B";
    if (speed > 1073741824.0) {
        speed /= 1073741824.0;
        unit = "G";
    } else if (speed > 1048576.0) {
        speed /= 1048576.0;
        unit = "M";
    } else if (speed > 1024.0) {
        speed /= 1024.0;
        unit = "KB";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%f", speed);
    return L"下载速度" + AnsiToWide(std::string(text) + unit);
}

}  // namespace

HttpDownload::HttpDownload() : m_pause(SleepFor), m_openFile(OpenPackageFile) {}

void HttpDownload::download(std::string url, std::string path)
{
    const bool started =
        StartDetachedThread(L"download", [copy = *this, url, path]() mutable { copy.downloadWorker(url, path); });
    if (!started)
        fail(DownloadFailure::Unavailable, "the download thread could not start");
}

void HttpDownload::prepare(curlkit::CurlEasy& curl, const std::string& url, long timeoutSeconds)
{
    curl.SetUrl(url);
    curl.SetConnectTimeLimit(VEMO_DOWNLOAD_CONNECT_TIMEOUT_S);
    curl.SetTransferTimeLimit(timeoutSeconds);
}

int32_t HttpDownload::probeSize(const std::string& url)
{
    curlkit::CurlEasy curl(m_caFile);
    if (!curl.IsOpen())
        return -1;
    prepare(curl, url, VEMO_DOWNLOAD_PROBE_TIMEOUT_S);
    curl.SetMethod("GET");
    curl.HeadersOnly();
    const CURLcode result = curl.Perform();
    DebugLog(curl_easy_strerror(result));
    long status = 0;
    curl_off_t size = -1;
    if (result == CURLE_OK) {
        status = curl.ResponseCode();
        size = curl.ContentLength();
    }
    // Only the package itself names its size: an error page's length is not the package's.
    const int32_t total = status == 200 && size > 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : -1;
    DebugLog(L"需要下载文件总大小：" + std::to_wstring(total));
    return total;
}

void HttpDownload::downloadWorker(const std::string& url, const std::string& path)
{
    if (!curlkit::IsWebAddress(url))
        return fail(DownloadFailure::Unavailable, "the package's address is not http or https: \"" + url + "\"");
    int32_t total = probeSize(url);
    if (total <= 0)
        return fail(DownloadFailure::Unavailable, "the package's size cannot be learnt from " + url);
    m_lastBytes = std::chrono::steady_clock::now();
    int fruitless = 0;
    for (;;) {
        const int64_t before = LocalLength(path);
        if (downloadPart(total, kAttemptSeconds, url, path))
            break;
        // Retrying cannot make room on the disk: what came stays, with its record, for the next run.
        if (m_attemptEnd == AttemptEnd::DiskFull)
            return fail(DownloadFailure::DiskFull, "the disk is full; the download stops at " + path);
        if (m_attemptEnd == AttemptEnd::SizeChanged) {
            // The package was replaced on the server after the probe: one new probe, and a package of
            // another size is downloaded from its first byte (the record beside the file differs).
            const int32_t probed = probeSize(url);
            if (probed <= 0)
                return fail(DownloadFailure::Unavailable, "the package's size cannot be learnt from " + url);
            if (probed != total) {
                DebugLog("the package changed on the server; the download starts over");
                total = probed;
                continue;
            }
            // The same size again: the server's answers disagree with its probe, so wait as after any
            // failed attempt.
        }
        const bool bytesCame = LocalLength(path) > before;
        noteProgress(bytesCame);
        fruitless = bytesCame ? 0 : fruitless + 1;
        if (!m_pause(RetryPause(fruitless)))
            return;
    }
    if (m_DownloadSuccCallBack)
        m_DownloadSuccCallBack(path);
}

// Retries go on for ever; the player hears once when they have brought nothing for a while, and
// again when bytes come back.
void HttpDownload::noteProgress(bool bytesCame)
{
    const auto now = std::chrono::steady_clock::now();
    if (bytesCame) {
        m_lastBytes = now;
        if (m_waiting) {
            m_waiting = false;
            DebugLog("the download goes on");
            if (m_DownloadWaitingCallBack)
                m_DownloadWaitingCallBack(false);
        }
    } else if (!m_waiting && now - m_lastBytes >= m_waitingAfter) {
        m_waiting = true;
        DebugLog("the download has brought nothing for a while; it waits for the network");
        if (m_DownloadWaitingCallBack)
            m_DownloadWaitingCallBack(true);
    }
}

void HttpDownload::fail(DownloadFailure failure, const std::string& reason)
{
    DebugLog(reason);
    if (m_DownloadFailCallBack)
        m_DownloadFailCallBack(failure, reason);
}

bool HttpDownload::claimFile(PackageFile& file, const std::string& url, int32_t total, const std::string& path)
{
    if (IsDownloadOf(path, url, total))
        return true;
    DebugLog("the download file holds no recorded beginning of " + url + " (" + std::to_string(total) +
             " bytes); it starts over");
    // The old record goes first: a file emptied under it would be taken for the old package.
    if (!ForgetDownloadOrigin(path) || !file.Empty()) {
        DebugLog("the download file cannot be started over: " + path);
        return false;
    }
    // Without a record the next run starts over too, which loses nothing of a file that is empty.
    if (!RecordDownloadOf(path, url, total))
        DebugLog("the download's record cannot be written: " + DownloadOriginPath(path));
    return true;
}

bool HttpDownload::downloadPart(int total, int timeoutSeconds, const std::string& url, const std::string& path)
{
    m_attemptEnd = AttemptEnd::Incomplete;
    std::unique_ptr<PackageFile> file = m_openFile(path);
    if (!file) {
        DebugLog(L"无法访问文件：" + AnsiToWide(path));
        return false;
    }
    if (!claimFile(*file, url, total, path))
        return false;
    int64_t local = LocalLength(path);
    DebugLog(L"本地已下载文件大小：" + std::to_wstring(local));
    if (local > total) {
        // Longer than the package: not a beginning of it, so it cannot be resumed.
        if (!file->Empty())
            return false;
        local = 0;
    }
    if (m_DownloadStartCallBack)
        m_DownloadStartCallBack(static_cast<int32_t>(local), total);
    if (local == total)
        return true;
    DownloadAttempt attempt(std::move(file), local, total);
    const CURLcode result = transfer(attempt, url, timeoutSeconds);
    const bool complete = LocalLength(path) == total;
    if (attempt.DiskRefused())
        m_attemptEnd = AttemptEnd::DiskFull;
    else if (attempt.SizeChanged())
        m_attemptEnd = AttemptEnd::SizeChanged;
    if (!complete)
        DebugLog(L"下载未完成：" +
                 AnsiToWide((attempt.Refusal().empty() ? std::string(curl_easy_strerror(result)) : attempt.Refusal()) +
                            ", HTTP " + std::to_string(attempt.Status())));
    return complete;
}

CURLcode HttpDownload::transfer(DownloadAttempt& attempt, const std::string& url, int timeoutSeconds)
{
    curlkit::CurlEasy curl(m_caFile);
    prepare(curl, url, timeoutSeconds);
    curl.OnHeader([&attempt](const char* line, size_t bytes) { return attempt.OnHeader(line, bytes); });
    curl.OnBody([&attempt](const char* data, size_t bytes) { return attempt.OnWrite(data, bytes); });
    // A plain range rather than libcurl's resume, which would refuse a server that sends it all again.
    if (attempt.Base() > 0)
        curl.SetRange(std::to_string(attempt.Base()) + "-");
    // The largest reads libcurl allows (a fixed cost of that much memory), from a socket whose receive
    // buffer holds as much. Under Wine every pass of libcurl's loop costs round trips to the Wine server
    // (milliseconds each on a busy machine), so the fewer passes the better. Left to the system, the
    // socket's buffer grew in some runs and not in others: reads of 0.1 to 1 MiB, up to 750 passes for
    // 512 MiB, against 70 to 90 passes of about 8 MiB with the buffer set.
    curl.SetReceiveBuffer(kReadBytes);
    curl.SetSocketReceiveBuffer(kReadBytes);
    curl.OnProgress([this](curl_off_t expected, curl_off_t) {
        onCurlProgress(expected);
        return true;
    });
    m_curl = &curl;
    m_local = static_cast<int32_t>(attempt.Base());
    m_total = static_cast<int32_t>(attempt.Total());
    m_attempt = &attempt;
    m_attemptWritten = 0;
    const CURLcode result = curl.Perform();
    m_curl = nullptr;
    m_attempt = nullptr;
    return result;
}

void HttpDownload::onCurlProgress(curl_off_t expected)
{
    // Only bytes of the package count: an error page's body is received but never written. The wait
    // is told between attempts; its end as soon as bytes come.
    const int64_t written = m_attempt->Written();
    if (written > m_attemptWritten)
        noteProgress(true);
    m_attemptWritten = written;
    const curl_off_t speed = m_curl->DownloadSpeed();
    if (m_DownloadProgressCallBack && expected != 0) {
        const double total = m_total;
        // The bytes of earlier attempts count too, so the percentage goes on where it stopped; of this
        // attempt only those written into the file do, never an error page's.
        const double done = static_cast<double>(m_attempt->Base() + written);
        m_DownloadProgressCallBack(done / total * 100.0, total, done, static_cast<double>(speed));
    }
    DebugLog(SpeedLine(static_cast<double>(speed)));
}

}  // namespace TessikSdk
