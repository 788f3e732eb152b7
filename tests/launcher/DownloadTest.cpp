// The resumable download against a loopback host that cuts transfers, ignores ranges, answers error
// pages or sends chunked replies. The worker runs on the test's thread; its pauses are recorded.
#include "CaseName.h"
#include "DownloadHost.h"
#include "HttpDownload.h"
#include "RetryPause.h"
#include "ScratchFolder.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using std::chrono::milliseconds;

struct Recorded {
    std::vector<std::pair<int32_t, int32_t>> starts;
    std::vector<milliseconds> pauses;
    std::vector<std::string> succeeded;
    double lastPercent = -1;
    std::vector<std::string> told;  // "waiting", "going on" and "done", in order
};

// Runs one download to the end, or until maxPauses pauses were asked for.
Recorded Download(const std::string& url, const std::string& path, size_t maxPauses = 100,
                  const std::string& caFile = std::string(),
                  milliseconds waitingAfter = TessikSdk::HttpDownload().m_waitingAfter)
{
    Recorded run;
    TessikSdk::HttpDownload download;
    download.m_caFile = caFile;
    download.m_waitingAfter = waitingAfter;
    download.m_DownloadWaitingCallBack = [&](bool waiting) { run.told.push_back(waiting ? "waiting" : "going on"); };
    download.m_DownloadStartCallBack = [&](int32_t local, int32_t total) { run.starts.emplace_back(local, total); };
    download.m_DownloadProgressCallBack = [&](double percent, double, double, double) { run.lastPercent = percent; };
    download.m_DownloadSuccCallBack = [&](std::string done) {
        run.succeeded.push_back(done);
        run.told.push_back("done");
    };
    download.m_pause = [&](milliseconds pause) {
        run.pauses.push_back(pause);
        return run.pauses.size() < maxPauses;
    };
    download.downloadWorker(url, path);
    return run;
}

class DownloadTest : public ::testing::Test {
protected:
    std::string ArchivePath() const { return WideToAnsi(scratch_.Join(L"vemo.cache").c_str()); }
    std::string Local() const { return ReadFileBytes(ArchivePath()); }
    void Seed(const std::string& bytes) const { std::ofstream(ArchivePath(), std::ios::binary) << bytes; }

    ScratchFolder scratch_;
    const std::string package_ = ServedPackage();
};

TEST(RetryPauseTest, DoublesAfterEachFruitlessAttemptUpToThirtySeconds)
{
    const std::pair<int, long> table[] = {{0, 500}, {1, 1000}, {2, 2000}, {5, 16000}, {6, 30000}, {40, 30000}};
    for (const auto& row : table)
        EXPECT_EQ(RetryPause(row.first), milliseconds(row.second)) << row.first;
}

TEST_F(DownloadTest, FetchesTheWholePackageIntoANewFile)
{
    const Recorded run = Download(HostUrl("/ok/package.bin"), ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_EQ(run.starts.size(), 1u);
    EXPECT_EQ(run.starts[0], std::make_pair(0, static_cast<int32_t>(package_.size())));
    EXPECT_EQ(run.succeeded, std::vector<std::string>{ArchivePath()});
    EXPECT_DOUBLE_EQ(run.lastPercent, 100.0);
    EXPECT_TRUE(run.pauses.empty());
}

class CutDownloadTest : public DownloadTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutDownloadTest, ResumesEachCutWithARangeAndEndsByteIdentical)
{
    const int cut = GetParam();
    const Recorded run = Download(HostUrl("/cut/" + std::to_string(cut) + "/package.bin"), ArchivePath());
    ASSERT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_EQ(run.succeeded.size(), 1u);
    // The probe, then one request per slice, each from where the file ended.
    const std::vector<std::string> ranges = HostRanges();
    const size_t slices = (package_.size() + cut - 1) / cut;
    ASSERT_EQ(ranges.size(), 1 + slices);
    for (size_t i = 1; i < slices; ++i)
        EXPECT_EQ(ranges[1 + i], "bytes=" + std::to_string(i * cut) + "-");
    // Every cut attempt brought bytes, so none of them made the pause grow.
    for (const milliseconds pause : run.pauses)
        EXPECT_EQ(pause, milliseconds(500));
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutDownloadTest, ::testing::Values(7919, 65536, 100001),
                         ::testing::PrintToStringParamName());

TEST_F(DownloadTest, ResumesAPartialFileLeftByAnEarlierRun)
{
    Seed(package_.substr(0, 12345));
    const Recorded run = Download(HostUrl("/ok/package.bin"), ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(run.starts[0].first, 12345);
    EXPECT_EQ(HostRanges().back(), "bytes=12345-");
}

TEST_F(DownloadTest, AFileAlreadyCompleteIsNotFetchedAgain)
{
    Seed(package_);
    const Recorded run = Download(HostUrl("/ok/package.bin"), ArchivePath());
    EXPECT_EQ(run.starts, (std::vector<std::pair<int32_t, int32_t>>{{package_.size(), package_.size()}}));
    EXPECT_EQ(run.succeeded.size(), 1u);
    EXPECT_EQ(HostRanges().size(), 1u);  // the size probe only
}

// What was in the file before; the host's answer to the attempts cannot be appended to it.
struct Mismatch {
    const char* name;
    const char* route;
    const char* seed;  // "prefix": the package's first bytes; "longer": more bytes than the package
};

class MismatchTest : public DownloadTest, public ::testing::WithParamInterface<Mismatch> {};

TEST_P(MismatchTest, StartsTheFileOverAndEndsByteIdentical)
{
    Seed(std::string(GetParam().seed) == "prefix" ? package_.substr(0, 5000) : package_ + "trailing junk");
    const Recorded run = Download(HostUrl(std::string(GetParam().route) + "/package.bin"), ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    EXPECT_EQ(run.succeeded.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, MismatchTest,
                         ::testing::Values(Mismatch{"RangeIgnored", "/norange", "prefix"},
                                           Mismatch{"FileLongerThanThePackage", "/ok", "longer"}),
                         CaseName());

TEST_F(DownloadTest, AnErrorPageIsNeverAppendedAndThePauseGrows)
{
    const std::string prefix = package_.substr(0, 5000);
    Seed(prefix);
    const Recorded run = Download(HostUrl("/error/package.bin"), ArchivePath(), 4);
    EXPECT_TRUE(Local() == prefix) << "the file differs from the expected bytes";
    EXPECT_TRUE(run.succeeded.empty());
    EXPECT_EQ(run.pauses, (std::vector<milliseconds>{milliseconds(1000), milliseconds(2000), milliseconds(4000),
                                                     milliseconds(8000)}));
}

// Hosts whose size probe names no usable size, and addresses that are not fetched at all.
class NoDownloadTest : public DownloadTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NoDownloadTest, EndsWithoutACallbackOrAFile)
{
    const std::string& url = GetParam();
    const Recorded run = Download(url.rfind('/', 0) == 0 ? HostUrl(url) : url, ArchivePath());
    EXPECT_TRUE(run.starts.empty());
    EXPECT_TRUE(run.succeeded.empty());
    EXPECT_FALSE(std::ifstream(ArchivePath()).good());
}

INSTANTIATE_TEST_SUITE_P(Urls, NoDownloadTest,
                         ::testing::Values("/chunked/package.bin", "/ok/missing.bin", "", "ftp://127.0.0.1/package.bin",
                                           "file:///C:/windows/win.ini"),
                         TextCaseName());

struct OutageCase {
    const char* name;
    const char* route;          // the host is away for that many attempts after the size probe
    milliseconds waitingAfter;  // how long attempts may bring nothing before the player is told
    std::vector<std::string> told;
};

class OutageTest : public DownloadTest, public ::testing::WithParamInterface<OutageCase> {};

// Attempts go on through the outage; once they have brought nothing for the set time the download
// says it waits, and says so again when bytes come back. The minutes of the launcher are shortened to
// nothing here, where no time passes in the recorded pauses.
TEST_P(OutageTest, TellsOfTheWaitAndOfTheResumption)
{
    const Recorded run = Download(HostUrl(GetParam().route), ArchivePath(), 100, "", GetParam().waitingAfter);
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    EXPECT_EQ(run.told, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Outages, OutageTest,
    ::testing::Values(
        OutageCase{"LongerThanTheWait", "/outage/3/package.bin", milliseconds(0), {"waiting", "going on", "done"}},
        OutageCase{"ShorterThanTheWait", "/outage/2/package.bin", std::chrono::minutes(3), {"done"}}),
    CaseName());

TEST_F(DownloadTest, HttpsVerifiesTheHostAgainstTheGivenAuthority)
{
    const std::string url = HttpsHostUrl("/ok/package.bin");
    EXPECT_TRUE(Download(url, ArchivePath(), 0, EnvText("VEMO_TEST_WRONG_CA_FILE")).starts.empty());
    const Recorded run = Download(url, ArchivePath(), 50, EnvText("VEMO_TEST_CA_FILE"));
    EXPECT_EQ(run.succeeded.size(), 1u);
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
}

}  // namespace

namespace {

std::wstring SiblingProgram(const wchar_t* name)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

// Starts the child downloader and kills it once it has received `bytes`; false when it never did.
bool KillDownloadAfter(const std::string& url, const std::string& path, size_t bytes)
{
    const std::string event = "vemo_download_child_" + std::to_string(GetCurrentProcessId());
    const HANDLE reached = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    std::wstring command = L"launcher_download_child.exe " + AnsiWide(url) + L" \"" + AnsiWide(path) + L"\" " +
                           AnsiWide(event) + L" " + std::to_wstring(bytes);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const std::wstring program = SiblingProgram(L"launcher_download_child.exe");
    if (!CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
        CloseHandle(reached);
        return false;
    }
    const HANDLE waits[] = {reached, child.hProcess};
    const bool killed = WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0;
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    CloseHandle(reached);
    return killed;
}

TEST_F(DownloadTest, ALauncherKilledMidDownloadResumesFromTheBytesOnDisk)
{
    const std::string big = ServedFile("big.bin");
    const std::string url = HostUrl("/ok/big.bin");
    ASSERT_TRUE(KillDownloadAfter(url, ArchivePath(), big.size() * 3 / 4));
    const std::string onDisk = Local();
    ASSERT_GT(onDisk.size(), 0u);
    ASSERT_LT(onDisk.size(), big.size());
    EXPECT_TRUE(onDisk == big.substr(0, onDisk.size())) << "the bytes on disk are not the package's";

    const Recorded run = Download(url, ArchivePath());
    EXPECT_TRUE(Local() == big) << "the file differs from the expected bytes";
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(static_cast<size_t>(run.starts[0].first), onDisk.size());
    EXPECT_EQ(HostRanges().back(), "bytes=" + std::to_string(onDisk.size()) + "-");
}

}  // namespace
