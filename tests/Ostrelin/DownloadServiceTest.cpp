// The client's download service against the loopback download host (download_handler.py).
#include "ClientMessages.h"
#include "DownloadTask.h"
#include "HttpUtil.h"
#include "ThreadDownloadFile.h"

#include "ScratchFolder.h"

#include <curl/curl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Widens each byte on its own, which converts correctly only ASCII text such as the test URLs.
std::wstring Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::wstring(value, value + strlen(value)) : std::wstring();
}

std::string Content(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<none>");
}

// 8 rounds of bytes 0 to 249 give 2000 bytes, which a test compares with the downloaded file.
std::string ServedFile()
{
    std::string bytes;
    for (int round = 0; round < 8; ++round)
        for (int b = 0; b < 250; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

struct Outcome {
    std::vector<WPARAM> progress;
    std::vector<WPARAM> done;
};

// Runs the job on a thread of its own, as the client would, and collects what it posted.
Outcome RunJob(const std::wstring& url, const std::wstring& filePath)
{
    // A message-only window owned by this thread. The worker's posts wait in this thread's queue
    // until they are peeked after the join.
    const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ThreadDownloadFile job{url, filePath, window};
    std::thread worker([&job] { job.ThreadRun(); });
    // Joined before the queue is read, so every message the job posted is already queued.
    worker.join();
    Outcome outcome;
    MSG msg;
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_CLIENT_DOWNLOAD_PROGRESS)
            outcome.progress.push_back(msg.wParam);
        else if (msg.message == WM_CLIENT_DOWNLOAD_DONE)
            outcome.done.push_back(msg.wParam);
    }
    DestroyWindow(window);
    return outcome;
}

}  // namespace

TEST(DownloadServiceTest, DownloadsWithRisingPercentagesThenReportsDone)
{
    ScratchFolder folder;
    const std::wstring target = folder.Join(L"vemoqz_main.exe");
    // The path goes through a redirect, so success requires the job to follow it to the file.
    const Outcome outcome = RunJob(Env("VEMO_TEST_HTTP_URL") + L"/redirect", target);
    // A single done message with 0 means success.
    EXPECT_EQ(std::vector<WPARAM>{0}, outcome.done);
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_EQ(100u, outcome.progress.back());
    // Each progress value must be strictly greater than the one before it.
    for (size_t i = 1; i < outcome.progress.size(); ++i)
        EXPECT_LT(outcome.progress[i - 1], outcome.progress[i]);
    EXPECT_EQ(ServedFile(), Content(target));
    // LastCode comes from the shared HttpUtil instance and reflects the most recent transfer.
    EXPECT_EQ(CURLE_OK, HttpUtil::Instance().LastCode());
}

TEST(DownloadServiceTest, FailuresReportDoneWithOneAndLeaveTheOldFileAlone)
{
    const std::wstring http = Env("VEMO_TEST_HTTP_URL");
    const struct {
        const char* name;
        std::wstring url;
        int code;
    } cases[] = {
        {"cut transfer", http + L"/cut", CURLE_PARTIAL_FILE},
        {"error status", http + L"/missing", CURLE_HTTP_RETURNED_ERROR},
        {"ftp", L"ftp://127.0.0.1/file", CURLE_UNSUPPORTED_PROTOCOL},
        {"local file", L"file:///C:/windows/win.ini", CURLE_UNSUPPORTED_PROTOCOL},
        {"certificate of no trusted authority", Env("VEMO_TEST_HTTPS_URL") + L"/file", CURLE_PEER_FAILED_VERIFICATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        // An existing file is written first, so the test can show that a failed download leaves it
        // unchanged.
        ASSERT_TRUE(folder.Write(L"vemoqz_main.exe", "the loader before"));
        const Outcome outcome = RunJob(c.url, folder.Join(L"vemoqz_main.exe"));
        EXPECT_EQ(std::vector<WPARAM>{1}, outcome.done);
        EXPECT_EQ(c.code, HttpUtil::Instance().LastCode());
        EXPECT_EQ("the loader before", Content(folder.Join(L"vemoqz_main.exe")));
        // The temporary ".download" file must not remain after a failure.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.Join(L"vemoqz_main.exe.download").c_str()));
    }
}

TEST(DownloadServiceTest, UnwritableTargetFailsBeforeAnyTransfer)
{
    ScratchFolder folder;
    // The folder does not exist, so the file cannot be opened and the job must fail with a write
    // error.
    const std::wstring target = folder.Join(L"no such folder\\vemoqz_main.exe");
    EXPECT_EQ(std::vector<WPARAM>{1}, RunJob(Env("VEMO_TEST_HTTP_URL") + L"/file", target).done);
    EXPECT_EQ(CURLE_WRITE_ERROR, HttpUtil::Instance().LastCode());
}

TEST(DownloadServiceTest, TaskReportsFractionsOnlyWithAKnownSize)
{
    std::vector<double> fractions;
    std::wstring ended;
    DownloadTask task;
    task.progressCallback = [&](double fraction) { fractions.push_back(fraction); };
    task.completionCallback = [&](const std::wstring& text) { ended = text; };
    // With no total size set, this report produces no fraction.
    task.ReportProgress(10);
    task.totalSize = 2000;
    // 1999 of 2000 gives 0.9995; the next report gives exactly 1.0.
    task.ReportProgress(1999);
    task.ReportProgress(2000);
    task.ReportComplete(L"done");
    EXPECT_EQ((std::vector<double>{1999.0 / 2000.0, 1.0}), fractions);
    EXPECT_EQ(L"done", ended);
}
