// The plug-in written from this program's own resource, and one unpack on the tool's worker thread.
#include "Bit7zTool.h"
#include "CaseName.h"
#include "DebugCapture.h"
#include "OwnedHandle.h"
#include "ResourceFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path UnixPathFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fs::path("Z:" + std::string(value)).make_preferred() : fs::path();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string PluginBytes()
{
    return ReadAll(UnixPathFromEnv("VEMO_TEST_PLUGIN"));
}

// What was in the file before ExtractResourceToFile ran; nullptr: no file.
class PluginFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PluginFileTest, LeavesTheFileHoldingExactlyTheResource)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"launcher\\tk7zxa.dll");
    if (GetParam()) {
        fs::create_directories(dll.parent_path());
        std::ofstream(dll, std::ios::binary) << GetParam();
    }
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    EXPECT_EQ(ReadAll(dll), PluginBytes());
}

INSTANTIATE_TEST_SUITE_P(Before, PluginFileTest, ::testing::Values(nullptr, "MZ planted by someone else", ""),
                         TextCaseName());

TEST(PluginFileWriteTest, AFileThatAlreadyMatchesIsNotWrittenAgain)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    // Read-only: a second write would fail, so success proves the file was left alone.
    SetFileAttributesW(dll.c_str(), FILE_ATTRIBUTE_READONLY);
    DebugCapture log;
    EXPECT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    EXPECT_TRUE(log.AnyContains("Resource exist!"));
    SetFileAttributesW(dll.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(PluginFileWriteTest, AMissingResourceTypeFailsWithItsText)
{
    ScratchFolder scratch;
    DebugCapture log;
    EXPECT_FALSE(ExtractResourceToFile(L"NoSuchType", scratch.Join(L"x.dll")));
    EXPECT_TRUE(log.AnyContains("Find Resource Error!"));
    EXPECT_FALSE(fs::exists(scratch.Join(L"x.dll")));
}

// A program built without the plug-in still uses the one already beside it.
TEST(PluginFileWriteTest, AMissingResourceWithTheFileInPlaceReportsTheFileThere)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.Write(L"tk7zxa.dll", "MZ put there by an installer"));
    DebugCapture log;
    EXPECT_TRUE(ExtractResourceToFile(L"NoSuchType", scratch.Join(L"tk7zxa.dll")));
    EXPECT_TRUE(log.AnyContains("Resource exist!"));
    EXPECT_FALSE(log.AnyContains("Find Resource Error!"));
    EXPECT_EQ(scratch.Read(L"tk7zxa.dll"), "MZ put there by an installer");
}

struct Outcome {
    bool succeeded = false;
    bool diskError = false;
    std::wstring archive;
    std::string error;
    double lastProgress = -1;
    std::vector<std::wstring> files;  // as the file callback named them
};

// Runs one unpack through extract() and waits for its one final callback.
Outcome Unpack(const std::wstring& dll, const fs::path& archive, const fs::path& dest)
{
    auto outcome = std::make_shared<Outcome>();
    auto done = std::make_shared<std::promise<void>>();
    TessikSdk::Bit7zTool tool(dll);
    tool.m_progressCallback = [outcome](double ratio) { outcome->lastProgress = ratio; };
    tool.m_fileCallback = [outcome](std::wstring name) { outcome->files.push_back(name); };
    tool.m_successCallback = [outcome, done](std::wstring path) {
        outcome->succeeded = true;
        outcome->archive = path;
        done->set_value();
    };
    tool.m_failCallback = [outcome, done](std::wstring path, std::string error) {
        outcome->archive = path;
        outcome->error = error;
        done->set_value();
    };
    tool.m_diskErrorCallback = [outcome, done](std::wstring path, std::string error) {
        outcome->diskError = true;
        outcome->archive = path;
        outcome->error = error;
        done->set_value();
    };
    tool.extract(archive.wstring(), dest.wstring());
    done->get_future().wait();
    return *outcome;
}

fs::path Fixture(const char* name)
{
    return UnixPathFromEnv("VEMO_TEST_ARCHIVES") / name;
}

TEST(Bit7zToolTest, UnpacksOnItsWorkerAndReportsSuccessWithTheArchivePath)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    const Outcome outcome = Unpack(dll.wstring(), Fixture("good.7z"), scratch.Join(L"vemo"));
    EXPECT_TRUE(outcome.succeeded) << outcome.error;
    EXPECT_EQ(outcome.archive, Fixture("good.7z").wstring());
    EXPECT_DOUBLE_EQ(outcome.lastProgress, 1.0);
    EXPECT_EQ(ReadAll(scratch.Join(L"vemo\\Game.exe")), ReadAll(Fixture("tree") / "Game.exe"));
}

struct FailureCase {
    const char* name;
    const char* archive;
    bool withLibrary;
};

class Bit7zToolFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Bit7zToolFailureTest, EndsInTheFailureCallbackWithATextAndNoSuccess)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    if (GetParam().withLibrary) {
        ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    }
    testing::internal::CaptureStdout();
    const Outcome outcome = Unpack(dll.wstring(), Fixture(GetParam().archive), scratch.Join(L"vemo"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.diskError);
    EXPECT_EQ(outcome.archive, Fixture(GetParam().archive).wstring());
    EXPECT_FALSE(outcome.error.empty());
    // The failure's text, one line, on the standard output too.
    EXPECT_EQ(printed, outcome.error + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, Bit7zToolFailureTest,
                         ::testing::Values(FailureCase{"NoLibrary", "good.7z", false},
                                           FailureCase{"Html", "html.7z", true},
                                           FailureCase{"Damaged", "damaged.7z", true},
                                           FailureCase{"DotDot", "dotdot.7z", true},
                                           FailureCase{"Absolute", "absolute.7z", true}),
                         CaseName());

// Names the launcher refuses are found in the archive's list before the extractor runs: the refusal is
// the launcher's own, no item reaches the extraction and the folder is not even made.
class Bit7zToolRefusalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Bit7zToolRefusalTest, RefusesTheArchiveBeforeAnythingIsWritten)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    testing::internal::CaptureStdout();
    const Outcome outcome = Unpack(dll.wstring(), Fixture(GetParam()), scratch.Join(L"vemo"));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.diskError);
    EXPECT_NE(outcome.error.find("must not be unpacked"), std::string::npos) << outcome.error;
    EXPECT_TRUE(outcome.files.empty());
    EXPECT_FALSE(fs::exists(scratch.Join(L"vemo")));
}

// Climbing out, an absolute name, and a device name that the archive layer itself lets through.
INSTANTIATE_TEST_SUITE_P(Archives, Bit7zToolRefusalTest, ::testing::Values("dotdot.7z", "absolute.7z", "devices.7z"),
                         TextCaseName());

// A folder whose files refuse writes (one of them in use, a full disk): the archive was sound, so the
// tool ends in its disk error, not in the failure that would have it fetched again.
TEST(Bit7zToolTest, AFileThatRefusesWritesEndsInTheDiskError)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    fs::create_directories(scratch.Join(L"vemo"));
    OwnedHandle held(CreateFileW(scratch.Join(L"vemo\\Game.exe").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    testing::internal::CaptureStdout();
    const Outcome outcome = Unpack(dll.wstring(), Fixture("good.7z"), scratch.Join(L"vemo"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outcome.diskError) << outcome.error;
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.archive, Fixture("good.7z").wstring());
}

// A write that fails for want of room, on a disk that is always full.
TEST(Bit7zToolTest, AFullDiskEndsInTheDiskError)
{
    ScratchFolder scratch;
    const fs::path dll = scratch.Join(L"tk7zxa.dll");
    ASSERT_TRUE(ExtractResourceToFile(L"Dll7zxa", dll.wstring()));
    testing::internal::CaptureStdout();
    const Outcome outcome = Unpack(dll.wstring(), Fixture("program.7z"), UnixPathFromEnv("VEMO_TEST_FULL_DISK"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outcome.diskError) << outcome.error;
    EXPECT_FALSE(outcome.succeeded);
}

}  // namespace
