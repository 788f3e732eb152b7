// The install flow end to end against the loopback download host, with the real download, plug-in
// and unpack on their worker threads; the launcher window is stood in for by a recording host.
#include "Api.h"
#include "CaseName.h"
#include "ConfigFile.h"
#include "DebugCapture.h"
#include "DownloadHost.h"
#include "FileVersion.h"
#include "InstallFlow.h"
#include "OwnedHandle.h"
#include "PlayerNotices.h"
#include "ScratchFolder.h"
#include "TextConvert.h"
#include "TextHelpers.h"
#include "VemoSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

class RecordingHost : public InstallHost {
public:
    void ShowProgress(ProgressKind kind, int percent) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.emplace_back(kind, percent);
    }
    void StartGame(const std::string& exePath) override { End("start " + exePath); }
    void RequestPackage() override
    {
        ++requests_;
        if (!again_ || !again_())
            End("request");
    }
    void ShowNotice(const std::wstring& text) override { End("failure " + WideToUtf8(text)); }

    // Called for each request after a failed round instead of ending; false ends with "request".
    std::function<bool()> again_;
    std::atomic<int> requests_{0};

    // How the flow ended: "start <exe path>", "request" or "failure <text>"; a flow that did not end
    // in time gets what it had shown and written by then, for the failure to name. The wait outlasts
    // the program's own bound on learning the package's size, so a probe that runs to its bound still
    // ends the flow as the program means it to.
    std::string Ending()
    {
        constexpr int kWaitSeconds = VEMO_DOWNLOAD_PROBE_TIMEOUT_S + 30;
        std::future<std::string> ended = ended_.get_future();
        if (ended.wait_for(std::chrono::seconds(kWaitSeconds)) == std::future_status::ready)
            return ended.get();
        std::lock_guard<std::mutex> lock(mutex_);
        std::string seen = "no ending within " + std::to_string(kWaitSeconds) +
                           " s; package requests: " + std::to_string(requests_) + "; progress shown (kind, percent):";
        for (const auto& step : shown_)
            seen += " " + std::to_string(static_cast<int>(step.first)) + "," + std::to_string(step.second);
        return seen + "; debugger output since the host was made:" + log_.Timeline();
    }
    bool Showed(ProgressKind kind, int percent)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::find(shown_.begin(), shown_.end(), std::make_pair(kind, percent)) != shown_.end();
    }
    size_t ShownCount()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_.size();
    }

private:
    void End(const std::string& how) { ended_.set_value(how); }

    std::mutex mutex_;
    std::vector<std::pair<ProgressKind, int>> shown_;
    std::promise<std::string> ended_;
    DebugCapture log_;
};

std::wstring ProgramFolder()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path().wstring();
}

// Every file and folder under the folder by its path below it, a file with its length and a hash of its
// bytes (short enough for a failure to show).
std::map<std::wstring, std::string> TreeDigest(const fs::path& folder)
{
    std::map<std::wstring, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string bytes = entry.is_directory() ? "" : ReadFileBytes(WideToAnsi(entry.path().wstring()));
        tree[entry.path().lexically_relative(folder).wstring()] =
            entry.is_directory()
                ? "folder"
                : std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return tree;
}

class InstallFlowTest : public ::testing::Test {
protected:
    // A launcher folder whose name is not plain ASCII, as on players' machines.
    InstallFlowTest()
        : launcher_(scratch_.Join(L"Brisquet \u00e9t\u00e9")), files_(LauncherFilesIn(WideToAnsi(launcher_.c_str())))
    {
        fs::create_directories(launcher_);
    }

    // An installed game: a program with a file version, and the unpack mark as given.
    std::string InstallGame(const char* mark)
    {
        fs::create_directories(launcher_ / L"vemo");
        fs::copy_file(fs::path(ProgramFolder()) / L"vemoqz.exe", launcher_ / L"vemo" / L"Game.exe");
        SetConfig("unzip_succ", mark, files_.gameDir);
        return GetFileVersion(files_.exePath.c_str());
    }

    std::string Mark() const { return GetConfig("unzip_succ", files_.gameDir); }
    bool ArchiveLeft() const { return fs::exists(launcher_ / L"vemo.cache"); }

    ScratchFolder scratch_;
    const fs::path launcher_;
    const LauncherFiles files_;
    RecordingHost host_;
    TessikSdk::Api api_{PcApiSettings{}};
    InstallFlow flow_{files_.exeDir, api_, host_};
};

TEST_F(InstallFlowTest, NoGameDownloadsUnpacksMarksAndStartsIt)
{
    ASSERT_FALSE(files_.exeDir.find('?') != std::string::npos) << "the code page cannot hold the folder's name";
    flow_.OnGetGameSuccCallback("1.0.0.1", false, HostUrl("/ok/good.7z"), "");
    EXPECT_EQ(host_.Ending(), "start " + files_.exePath);
    EXPECT_TRUE(ReadFileBytes(files_.exePath) == ServedFile("tree/Game.exe"));
    EXPECT_TRUE(fs::exists(launcher_ / L"vemo" / L"\u8d44\u6e90" / L"\u6570\u636e.txt"));
    EXPECT_EQ(Mark(), "1");
    EXPECT_FALSE(ArchiveLeft());
    EXPECT_TRUE(host_.Showed(ProgressKind::Download, 100));
    EXPECT_TRUE(host_.Showed(ProgressKind::Unpack, 100));
    EXPECT_TRUE(fs::exists(launcher_ / L"tk7zxa.dll"));
}

TEST_F(InstallFlowTest, TheSameVersionStartsAtOnceWithoutADownload)
{
    const std::string version = InstallGame("1");
    ASSERT_FALSE(version.empty());
    flow_.OnGetGameSuccCallback(version, true, HostUrl("/ok/good.7z"), HostUrl("/ok/good.7z"));
    EXPECT_EQ(host_.Ending(), "start " + files_.exePath);
    EXPECT_EQ(host_.ShownCount(), 0u);
    EXPECT_TRUE(HostRanges().empty());
}

// A broken update over a finished install: the package is unpacked aside, so the installed game and
// its mark stay as they were, and the next answer can start it.
class BrokenPackageTest : public InstallFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenPackageTest, LeavesTheInstalledGameAsItWasAndAsksAgain)
{
    const std::string version = InstallGame("1");
    const std::string program = ReadFileBytes(files_.exePath);
    flow_.OnGetGameSuccCallback(version + ".9", true, "", HostUrl(std::string("/ok/") + GetParam()));
    EXPECT_EQ(host_.Ending(), "request");
    EXPECT_FALSE(ArchiveLeft());
    EXPECT_EQ(Mark(), "1");
    EXPECT_TRUE(ReadFileBytes(files_.exePath) == program);
    EXPECT_FALSE(fs::exists(launcher_ / L"vemo.staging"));
    EXPECT_FALSE(fs::exists(scratch_.Join(L"escape.txt")));
    EXPECT_FALSE(fs::exists(launcher_ / L"escape.txt"));
}

INSTANTIATE_TEST_SUITE_P(Archives, BrokenPackageTest, ::testing::Values("damaged.7z", "html.7z", "dotdot.7z"),
                         TextCaseName());

// A file of the installed game held open (the game runs, a scanner reads it) while the update is moved
// in: the files that went in first are taken out again and the replaced ones put back, so the old
// install is whole and its mark as it was, and the sound archive waits for the next try.
TEST_F(InstallFlowTest, AGameFileHeldOpenDuringTheMoveLeavesTheOldInstallAndTheArchive)
{
    const std::string version = InstallGame("1");
    // Moved after the package's program and its data folder: some of the package is in when it fails.
    std::ofstream(launcher_ / L"vemo" / L"readme.txt", std::ios::binary) << "the installed readme";
    const std::map<std::wstring, std::string> before = TreeDigest(launcher_ / L"vemo");
    OwnedHandle held(CreateFileW((launcher_ / L"vemo" / L"readme.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    flow_.OnGetGameSuccCallback(version + ".9", true, "", HostUrl("/ok/good.7z"));
    EXPECT_EQ(host_.Ending(), "failure " + WideToUtf8(kGameFilesInUseNotice));
    held.reset();
    EXPECT_EQ(TreeDigest(launcher_ / L"vemo"), before);
    EXPECT_EQ(Mark(), "1");
    EXPECT_TRUE(ReadFileBytes(files_.archive) == ServedFile("good.7z"));
    EXPECT_EQ(host_.requests_, 0);
    EXPECT_FALSE(fs::exists(launcher_ / L"vemo.staging"));
    // The next answer, with the file free, puts the update in from the archive on disk.
    RecordingHost next;
    InstallFlow flow(files_.exeDir, api_, next);
    flow.OnGetGameSuccCallback(version + ".9", true, "", HostUrl("/ok/good.7z"));
    EXPECT_EQ(next.Ending(), "start " + files_.exePath);
    EXPECT_TRUE(ReadFileBytes(files_.exePath) == ServedFile("tree/Game.exe"));
    EXPECT_FALSE(fs::exists(launcher_ / L"vemo.replaced"));
}

// The unpack cannot write (here a file where it unpacks is held open, as on a full disk every write
// fails): the package is not at fault, so it is neither deleted nor fetched again, and the player is
// told to make room.
TEST_F(InstallFlowTest, AWriteThatFailsDuringTheUnpackKeepsTheArchiveAndTellsThePlayer)
{
    const std::string version = InstallGame("1");
    const std::map<std::wstring, std::string> before = TreeDigest(launcher_ / L"vemo");
    fs::create_directories(launcher_ / L"vemo.staging");
    OwnedHandle held(CreateFileW((launcher_ / L"vemo.staging" / L"Game.exe").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    flow_.OnGetGameSuccCallback(version + ".9", true, "", HostUrl("/ok/good.7z"));
    EXPECT_EQ(host_.Ending(), "failure " + WideToUtf8(kDiskFullNotice));
    held.reset();
    EXPECT_TRUE(ReadFileBytes(files_.archive) == ServedFile("good.7z"));
    EXPECT_EQ(host_.requests_, 0);
    EXPECT_EQ(TreeDigest(launcher_ / L"vemo"), before);
    // The probe and the one download: nothing was fetched again.
    EXPECT_EQ(HostRanges().size(), 2u);
}

TEST_F(InstallFlowTest, AnUnfinishedUnpackDropsThePartialArchiveAndFetchesItAll)
{
    InstallGame("0");
    std::ofstream(launcher_ / L"vemo.cache", std::ios::binary) << "bytes of some other package";
    flow_.OnGetGameSuccCallback("9.9.9.9", true, HostUrl("/ok/good.7z"), HostUrl("/ok/damaged.7z"));
    EXPECT_EQ(host_.Ending(), "start " + files_.exePath);
    EXPECT_EQ(Mark(), "1");
    // The probe and one request from the first byte: nothing was resumed.
    EXPECT_EQ(HostRanges(), (std::vector<std::string>{"-", "-"}));
}

// A package that never unpacks is asked for a few times with pauses, then the player is told.
TEST_F(InstallFlowTest, APackageThatNeverUnpacksEndsInAMessageAfterAFewRounds)
{
    const std::string url = HostUrl("/ok/damaged.7z");
    host_.again_ = [&] {
        flow_.OnGetGameSuccCallback("1.0.0.1", false, url, "");
        return true;
    };
    flow_.OnGetGameSuccCallback("1.0.0.1", false, url, "");
    EXPECT_EQ(host_.Ending(), "failure " + WideToUtf8(L"游戏安装包无法解压，请稍后重试。"));
    EXPECT_EQ(host_.requests_, InstallFlow::kMostFailedRounds - 1);
    EXPECT_FALSE(fs::exists(files_.exePath));
}

// A package the player cannot get is said so, instead of an idle window.
TEST_F(InstallFlowTest, APackageThatCannotBeHadIsToldToThePlayer)
{
    for (const std::string& link : {std::string(), std::string("ftp://127.0.0.1/vemo.7z"), HostUrl("/missing.7z")}) {
        SCOPED_TRACE(link);
        RecordingHost host;
        InstallFlow flow(files_.exeDir, api_, host);
        flow.OnGetGameSuccCallback("1.0.0.1", false, link, "");
        EXPECT_EQ(host.Ending(), "failure " + WideToUtf8(L"无法下载游戏安装包，请稍后重试。"));
    }
}

// A full disk during the download: the player is told so, and no new round or download follows; the
// archive and its record stay for the run after the player has made room.
TEST_F(InstallFlowTest, AFullDiskIsToldAndNothingMoreIsFetched)
{
    std::ofstream(launcher_ / L"vemo.cache", std::ios::binary) << "the package's first bytes";
    flow_.OnDownloadFail(TessikSdk::DownloadFailure::DiskFull);
    EXPECT_EQ(host_.Ending(), "failure " + WideToUtf8(kDiskFullNotice));
    EXPECT_EQ(host_.requests_, 0);
    EXPECT_TRUE(ArchiveLeft());
    EXPECT_TRUE(HostRanges().empty());
}

}  // namespace
