/*
 * Tests the launcher's key=value configuration file, the folder helper and the device identifier
 * against a scratch folder. ConfigFile parses one file into a map, and GetConfig and SetConfig
 * read and rewrite data.cof in a given folder. CreateDirectories makes the folders of a path, and
 * GetDeviceId keeps its identifier under the uuid key of its own folder's data.cof.
 */
#include "ConfigFile.h"
#include "CreateDirectories.h"
#include "DeviceId.h"

#include "ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

using Entries = std::map<std::string, std::string>;

class ConfigFileTest : public ::testing::Test {
protected:
    // The temporary folder's path is plain ASCII under Wine.
    std::string Folder() const { return std::string(scratch_.Path().begin(), scratch_.Path().end()); }
    void Write(const std::string& bytes) const { ASSERT_TRUE(scratch_.Write(L"data.cof", bytes)); }
    std::string Read() const { return scratch_.Read(L"data.cof"); }

    ScratchFolder scratch_;
};

TEST_F(ConfigFileTest, ReadsTheEntriesOfTheFile)
{
    // Each row pairs the file's bytes with the expected map. Blanks around = stay in key and
    // value, and only the first = splits. The first of two equal keys wins, a # line is skipped
    // and keys are case-sensitive. A line without =, such as loose, maps to itself.
    const std::pair<std::string, Entries> cases[] = {
        {"unzip_succ=1\r\n", {{"unzip_succ", "1"}}},        {"unzip_succ = 1\n", {{"unzip_succ ", " 1"}}},
        {"a=1\n\nb=2\n", {{"a", "1"}, {"b", "2"}}},         {"", {}},
        {"k=a=b\nempty=\n", {{"k", "a=b"}, {"empty", ""}}}, {"# note\nk=first\nk=second", {{"k", "first"}}},
        {"Key=1\nkey=2\n", {{"Key", "1"}, {"key", "2"}}},   {"loose\n", {{"loose", "loose"}}},
    };
    for (const auto& c : cases) {
        Write(c.first);
        EXPECT_EQ(ConfigFile(Folder() + "\\data.cof").Entries(), c.second) << c.first;
    }
}

TEST_F(ConfigFileTest, GetConfigFindsTheKeyOrNothing)
{
    EXPECT_EQ(GetConfig("unzip_succ", Folder()), "");
    Write("unzip_succ=1\r\nuuid=X\r\n");
    EXPECT_EQ(GetConfig("unzip_succ", Folder()), "1");
    EXPECT_EQ(GetConfig("missing", Folder()), "");
}

TEST_F(ConfigFileTest, SetConfigRewritesTheWholeFileInKeyOrder)
{
    Write("# written by hand\r\nzeta=1\r\nalpha=2\r\n");
    ASSERT_TRUE(SetConfig("mid", "3", Folder()));
    // The hand-written comment is lost and the keys come back sorted, each line ending in CRLF,
    // because the whole map is written out.
    EXPECT_EQ(Read(), "alpha=2\r\nmid=3\r\nzeta=1\r\n");
}

TEST_F(ConfigFileTest, SetConfigReplacesAnEarlierValue)
{
    Write("unzip_succ=0\r\n");
    ASSERT_TRUE(SetConfig("unzip_succ", "1", Folder()));
    EXPECT_EQ(Read(), "unzip_succ=1\r\n");
    EXPECT_EQ(GetConfig("unzip_succ", Folder()), "1");
}

TEST_F(ConfigFileTest, SetConfigCreatesTheFileButNotItsFolder)
{
    ASSERT_TRUE(SetConfig("uuid", "A", Folder()));
    EXPECT_EQ(Read(), "uuid=A\r\n");
    // A missing folder makes SetConfig fail rather than create it, and the folder is still absent
    // afterwards.
    EXPECT_FALSE(SetConfig("uuid", "A", Folder() + "\\missing"));
    EXPECT_EQ(GetFileAttributesA((Folder() + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ConfigFileTest, CreateDirectoriesMakesOnlyFoldersFollowedByASeparator)
{
    // Only components followed by a separator become folders: a and b are made but c.txt is not.
    // With forward slashes, x is made but y is not; 0 means success.
    EXPECT_EQ(CreateDirectories(Folder() + "\\a\\b\\c.txt"), 0);
    EXPECT_NE(GetFileAttributesA((Folder() + "\\a\\b").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((Folder() + "\\a\\b\\c.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(CreateDirectories(Folder() + "/x/y"), 0);
    EXPECT_NE(GetFileAttributesA((Folder() + "\\x").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((Folder() + "\\x\\y").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ConfigFileTest, CreateDirectoriesReportsFailures)
{
    // A 260-character component is expected to give -1, while a file standing in the path gives a
    // positive value.
    EXPECT_EQ(CreateDirectories(Folder() + "\\" + std::string(260, 'l') + "\\"), -1);
    Write("a file where a folder should be");
    EXPECT_GT(CreateDirectories(Folder() + "\\data.cof\\inner\\"), 0);
}

TEST(DeviceIdTest, FormatsAGuidAsUpperCaseHex)
{
    const GUID guid = {0x0123abcd, 0x4e5f, 0xa6b7, {0xc8, 0xd9, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}};
    // Each field prints as upper-case hex with its leading zeros kept, so 0x0123abcd becomes
    // 0123ABCD.
    EXPECT_EQ(FormatDeviceId(guid), "0123ABCD-4E5F-A6B7-C8D9-0A1B2C3D4E5F");
}

TEST(DeviceIdTest, IsMadeOnceAndKeptInItsFolder)
{
    // The folder may be missing on a fresh account: it is created, so the identifier stays.
    const std::string folder = GetDeviceDataDir(nullptr);
    ASSERT_NE(folder.find("\\VEMO_QZ"), std::string::npos);
    // Deleting the file and then the folder, with failures ignored, restores the fresh-account
    // state whatever earlier runs left.
    DeleteFileA((folder + "\\data.cof").c_str());
    RemoveDirectoryA(folder.c_str());

    const std::string id = GetDeviceId(nullptr);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << id;
    EXPECT_EQ(GetDeviceId(nullptr), id);
    EXPECT_EQ(GetConfig("uuid", folder), id);
}

}  // namespace
