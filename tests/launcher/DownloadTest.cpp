// The resumable download against a loopback host that cuts transfers, ignores ranges, answers error
// pages or sends chunked replies. The worker runs on the test's thread; its pauses are recorded.
#include "CaseName.h"
#include "DownloadHost.h"
#include "DownloadOrigin.h"
#include "HttpDownload.h"
#include "RetryPause.h"
#include "ScratchFolder.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using std::chrono::milliseconds;

struct Recorded {
    std::vector<std::pair<int32_t, int32_t>> starts;
    std::vector<milliseconds> pauses;
    std::vector<std::string> succeeded;
    double lastPercent = -1;
    double mostPercent = -1;
    std::vector<std::string> told;  // "waiting", "going on" and "done", in order
    std::vector<TessikSdk::DownloadFailure> failed;
};

// Runs one download to the end, or until maxPauses pauses were asked for.
Recorded Download(const std::string& url, const std::string& path, size_t maxPauses = 100,
                  const std::string& caFile = std::string(),
                  milliseconds waitingAfter = TessikSdk::HttpDownload().m_waitingAfter,
                  const TessikSdk::HttpDownload::FileOpener& opener = nullptr)
{
    Recorded run;
    TessikSdk::HttpDownload download;
    if (opener)
        download.m_openFile = opener;
    download.m_caFile = caFile;
    download.m_waitingAfter = waitingAfter;
    download.m_DownloadWaitingCallBack = [&](bool waiting) { run.told.push_back(waiting ? "waiting" : "going on"); };
    download.m_DownloadStartCallBack = [&](int32_t local, int32_t total) { run.starts.emplace_back(local, total); };
    download.m_DownloadProgressCallBack = [&](double percent, double, double, double) {
        run.lastPercent = percent;
        run.mostPercent = std::max(run.mostPercent, percent);
    };
    download.m_DownloadFailCallBack = [&](TessikSdk::DownloadFailure failure, std::string) {
        run.failed.push_back(failure);
    };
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
    // A file left by an earlier run that was downloading `url`, recorded as the package's beginning.
    void Seed(const std::string& bytes, const std::string& url) const
    {
        std::ofstream(ArchivePath(), std::ios::binary) << bytes;
        ASSERT_TRUE(RecordDownloadOf(ArchivePath(), url, static_cast<int64_t>(package_.size())));
    }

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
    const std::string url = HostUrl("/ok/package.bin");
    Seed(package_.substr(0, 12345), url);
    const Recorded run = Download(url, ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(run.starts[0].first, 12345);
    EXPECT_EQ(HostRanges().back(), "bytes=12345-");
}

TEST_F(DownloadTest, AFileAlreadyCompleteIsNotFetchedAgain)
{
    const std::string url = HostUrl("/ok/package.bin");
    Seed(package_, url);
    const Recorded run = Download(url, ArchivePath());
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
    const std::string url = HostUrl(std::string(GetParam().route) + "/package.bin");
    Seed(std::string(GetParam().seed) == "prefix" ? package_.substr(0, 5000) : package_ + "trailing junk", url);
    const Recorded run = Download(url, ArchivePath());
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
    const std::string url = HostUrl("/error/package.bin");
    Seed(prefix, url);
    const Recorded run = Download(url, ArchivePath(), 4);
    EXPECT_TRUE(Local() == prefix) << "the file differs from the expected bytes";
    EXPECT_TRUE(run.succeeded.empty());
    // The error pages' bytes were received but are no part of the package.
    EXPECT_LE(run.mostPercent, 5000.0 / package_.size() * 100.0);
    EXPECT_EQ(run.pauses, (std::vector<milliseconds>{milliseconds(1000), milliseconds(2000), milliseconds(4000),
                                                     milliseconds(8000)}));
}

// A file left by the download of another package, or by a run that kept no record of its package,
// is started over from the first byte instead of being resumed into a corrupt archive.
struct ForeignCase {
    const char* name;
    const char* recordedRoute;  // the address the record names; null: no record
    int64_t recordedSize;       // 0: the package's own size
};

class ForeignFileTest : public DownloadTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignFileTest, IsStartedOverInsteadOfResumed)
{
    const std::string url = HostUrl("/ok/package.bin");
    const std::string other = ServedFile("big.bin").substr(0, 12345);
    std::ofstream(ArchivePath(), std::ios::binary) << other;
    if (GetParam().recordedRoute) {
        const int64_t size = GetParam().recordedSize ? GetParam().recordedSize : package_.size();
        ASSERT_TRUE(RecordDownloadOf(ArchivePath(), HostUrl(GetParam().recordedRoute), size));
    }
    const Recorded run = Download(url, ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(run.starts[0].first, 0);
    EXPECT_EQ(HostRanges(), (std::vector<std::string>{"-", "-"}));  // the probe, then the whole package
    EXPECT_TRUE(IsDownloadOf(ArchivePath(), url, static_cast<int64_t>(package_.size())));
}

INSTANTIATE_TEST_SUITE_P(Records, ForeignFileTest,
                         ::testing::Values(ForeignCase{"AnotherAddress", "/ok/big.bin", 0},
                                           ForeignCase{"AnotherSize", "/ok/package.bin", 4000000},
                                           ForeignCase{"NoRecord", nullptr, 0}),
                         CaseName());

// The package on the server is replaced by a smaller one after the size probe: whatever the host
// answers to the next attempt (a whole answer of another length, a part of a smaller package, or 416
// for a range past its end), one new probe follows and the new package is fetched from its first byte.
struct ShrinkCase {
    const char* name;
    size_t onDisk;  // bytes of the old package already on disk
    const char* firstRange;
};

class ShrinkTest : public DownloadTest, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(ShrinkTest, ProbesOnceMoreAndFetchesTheNewPackage)
{
    const std::string url = HostUrl("/shrink/1000/package.bin");
    if (GetParam().onDisk)
        Seed(package_.substr(0, GetParam().onDisk), url);
    const Recorded run = Download(url, ArchivePath(), 5);
    EXPECT_TRUE(Local() == package_.substr(0, 1000)) << "the file differs from the expected bytes";
    EXPECT_EQ(run.succeeded.size(), 1u);
    EXPECT_TRUE(run.pauses.empty());
    EXPECT_EQ(HostRanges(), (std::vector<std::string>{"-", GetParam().firstRange, "-", "-"}));
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(run.starts.back(), std::make_pair(0, 1000));
    EXPECT_TRUE(IsDownloadOf(ArchivePath(), url, 1000));
}

INSTANTIATE_TEST_SUITE_P(Answers, ShrinkTest,
                         ::testing::Values(ShrinkCase{"WholeAnswerOfAnotherLength", 0, "-"},
                                           ShrinkCase{"PartOfASmallerPackage", 500, "bytes=500-"},
                                           ShrinkCase{"RangePastItsEnd", 5000, "bytes=5000-"}),
                         CaseName());

// A disk with room for `room` bytes of the download file, shared by every attempt's opening of it.
class FillingDisk : public PackageFile {
public:
    FillingDisk(std::unique_ptr<PackageFile> file, size_t& room) : file_(std::move(file)), room_(room) {}

    bool Append(const char* data, size_t bytes) override
    {
        const size_t taken = std::min(bytes, room_);
        room_ -= taken;
        return file_->Append(data, taken) && taken == bytes;
    }
    bool Empty() override { return file_->Empty(); }

private:
    std::unique_ptr<PackageFile> file_;
    size_t& room_;
};

// A full disk ends the download at once: no retry can make room. What came stays with its record, and
// once there is room again the next run resumes after it.
TEST_F(DownloadTest, AFullDiskEndsTheDownloadAndKeepsWhatCame)
{
    const std::string url = HostUrl("/ok/package.bin");
    size_t room = 100000;
    const Recorded full = Download(url, ArchivePath(), 5, "", TessikSdk::HttpDownload().m_waitingAfter,
                                   [&room](const std::string& path) -> std::unique_ptr<PackageFile> {
                                       std::unique_ptr<PackageFile> file = OpenPackageFile(path);
                                       if (!file)
                                           return nullptr;
                                       return std::make_unique<FillingDisk>(std::move(file), room);
                                   });
    EXPECT_EQ(full.failed, std::vector<TessikSdk::DownloadFailure>{TessikSdk::DownloadFailure::DiskFull});
    EXPECT_TRUE(full.succeeded.empty());
    EXPECT_TRUE(full.pauses.empty());
    EXPECT_EQ(HostRanges().size(), 2u);  // the probe and one attempt
    EXPECT_TRUE(Local() == package_.substr(0, 100000)) << "the file differs from the expected bytes";
    EXPECT_LE(full.mostPercent, 100000.0 / package_.size() * 100.0);

    const Recorded next = Download(url, ArchivePath());
    EXPECT_TRUE(Local() == package_) << "the file differs from the expected bytes";
    ASSERT_FALSE(next.starts.empty());
    EXPECT_EQ(next.starts[0].first, 100000);
    EXPECT_EQ(HostRanges().back(), "bytes=100000-");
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
    // The host holds the first transfer after three quarters, so the kill comes in the middle of it.
    const size_t held = big.size() * 3 / 4;
    const std::string url = HostUrl("/hold/" + std::to_string(held) + "/big.bin");
    ASSERT_TRUE(KillDownloadAfter(url, ArchivePath(), held));
    const std::string onDisk = Local();
    ASSERT_GT(onDisk.size(), 0u);
    ASSERT_LT(onDisk.size(), big.size());
    EXPECT_TRUE(onDisk == big.substr(0, onDisk.size())) << "the bytes on disk are not the package's";
    // Every byte the download counted had reached the disk: none waited in a buffer.
    EXPECT_EQ(onDisk.size(), held);

    const Recorded run = Download(url, ArchivePath());
    EXPECT_TRUE(Local() == big) << "the file differs from the expected bytes";
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(static_cast<size_t>(run.starts[0].first), onDisk.size());
    EXPECT_EQ(HostRanges().back(), "bytes=" + std::to_string(onDisk.size()) + "-");
}

}  // namespace
