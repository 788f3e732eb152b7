// launcher_bench download URL PATH | unpack ARCHIVE FOLDER
// Runs the launcher's own download or unpack once on this thread and prints, on one line, the seconds
// it took, the bytes it handled and the process's working set before it and at its peak.
#include <bit7z.hpp>
#include "CurlGlobal.h"
#include "HttpDownload.h"
#include "TextHelpers.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

struct Memory {
    SIZE_T now;
    SIZE_T peak;
};

Memory WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return Memory{counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

uint64_t Download(const std::string& url, const std::string& path)
{
    int64_t total = 0;
    bool complete = false;
    TessikSdk::HttpDownload download;
    download.m_DownloadStartCallBack = [&](int32_t, int32_t size) { total = size; };
    download.m_DownloadSuccCallBack = [&](std::string) { complete = true; };
    download.downloadWorker(url, path);
    // Only a download the launcher itself takes as complete has handled any bytes.
    return complete ? static_cast<uint64_t>(total) : 0;
}

uint64_t Unpack(const std::wstring& archive, const std::wstring& folder, const std::wstring& plugin)
{
    uint64_t bytes = 0;
    bit7z::Bit7zLibrary library(plugin);
    bit7z::BitExtractor extractor(library, bit7z::BitFormat::SevenZip);
    extractor.setTotalCallback([&](uint64_t total) { bytes = total; });
    extractor.extract(archive, folder);
    return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4)
        return 2;
    const std::wstring mode = argv[1];
    // The launcher's own choice, made at the top of its entry point.
    if (curlkit::StartCurl(curlkit::TlsBackend::Schannel) != CURLE_OK)
        return 1;
    const Memory idle = WorkingSet();
    const auto start = std::chrono::steady_clock::now();
    uint64_t bytes = 0;
    if (mode == L"download")
        bytes = Download(WideToAnsi(argv[2]), WideToAnsi(argv[3]));
    else if (mode == L"unpack" && argc == 5)
        bytes = Unpack(argv[2], argv[3], argv[4]);
    else
        return 2;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seconds=%.3f bytes=%llu idle_ws=%llu peak_ws=%llu\n", seconds, static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(idle.now), static_cast<unsigned long long>(WorkingSet().peak));
    return bytes ? 0 : 1;
}
