/*
 * Tests for the client's path helpers, the module and local application data folder queries,
 * deleting a stale unpack library, and the derivation of the browser engine's cache and user data
 * folders. The folder derivation runs as a parameterized table, with each case named for the test
 * output.
 */
#include "CaseName.h"
#include "ClientCommon.h"
#include "EngineFolders.h"

#include "CurrentFolder.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EnsureTrailingSlashTest, AddsABackslashOnlyWhereNeeded)
{
    const struct {
        std::wstring in, out;
    } cases[] = {
        {L"C:\\dir\\", L"C:\\dir\\"},
        {L"C:\\dir/", L"C:\\dir/"},
        {L"C:\\dir", L"C:\\dir\\"},
        {L"", L""},
        {L"x", L"x\\"},
    };
    for (const auto& c : cases) {
        std::wstring path = c.in;
        EnsureTrailingSlash(path);
        EXPECT_EQ(c.out, path) << c.in;
    }
}

TEST(FolderOfPathTest, CutsAtTheLastBackslash)
{
    EXPECT_EQ(L"C:\\Games", FolderOfPath(L"C:\\Games\\client.exe"));
    // With no backslash the whole input comes back, not an empty string.
    EXPECT_EQ(L"client.exe", FolderOfPath(L"client.exe"));
    EXPECT_EQ(L"", FolderOfPath(L""));
}

TEST(GetModuleDirTest, IsTheFolderOfThisProgram)
{
    const std::wstring path = GetModulePath();
    const std::wstring dir = GetModuleDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(L'\\', dir.back());
    EXPECT_EQ(path.substr(0, dir.size() + 1), dir + L"\\");
    // No backslash follows the folder's own, so the folder is the program's immediate parent.
    EXPECT_EQ(std::wstring::npos, path.find(L'\\', dir.size() + 1));
}

TEST(GetLocalAppDataDirTest, HasNoTrailingBackslash)
{
    const std::wstring dir = GetLocalAppDataDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(L'\\', dir.back());
}

// An unknown folder never turns into the root of the current drive: the "7z.dll" there stays.
TEST(DeleteStaleUnpackLibraryTest, DeletesOnlyInAKnownFolder)
{
    ScratchFolder scratch;
    const CurrentFolder here(scratch.Path());
    // The first three characters of the scratch path, such as "C:\\", give the root of its drive.
    const std::wstring atRoot = scratch.Path().substr(0, 3) + L"7z.dll";
    const HANDLE marker = CreateFileW(atRoot.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    // CREATE_NEW fails if the file already exists, so the test never deletes a root file it did
    // not make.
    ASSERT_NE(INVALID_HANDLE_VALUE, marker);
    CloseHandle(marker);
    // An empty folder must not resolve against the current folder's root: the marker has to
    // survive.
    DeleteStaleUnpackLibrary(L"");
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(atRoot.c_str()));
    DeleteFileW(atRoot.c_str());

    ASSERT_TRUE(scratch.Write(L"7z.dll", "old"));
    DeleteStaleUnpackLibrary(scratch.Path());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(scratch.Join(L"7z.dll").c_str()));
}

// name labels the case through PrintTo and CaseName. An empty cache means no folder could be
// derived.
struct FoldersCase {
    const char* name;
    std::wstring temp;
    std::wstring localAppData;
    std::string cache;
};

void PrintTo(const FoldersCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineFoldersCasesTest : public testing::TestWithParam<FoldersCase> {};

TEST_P(EngineFoldersCasesTest, CacheAndUserDataFolders)
{
    const FoldersCase& c = GetParam();
    const EngineFolders folders = EngineFoldersFor(c.temp, c.localAppData);
    EXPECT_EQ(c.cache, folders.cachePath);
    EXPECT_EQ(c.cache.empty() ? std::string() : c.cache + "\\userdata", folders.userDataPath);
}

// The temp path loses its last five characters and the cache name is appended with no separator:
// "D:\\tmp\\x\\" (9 characters) becomes "D:\\t" plus the name. A temp path of five characters or
// fewer falls back to the local application data folder plus a backslash.
INSTANTIATE_TEST_SUITE_P(
    EngineFolders, EngineFoldersCasesTest,
    testing::Values(FoldersCase{"UsualTemp", L"C:\\Users\\u\\AppData\\Local\\Temp\\", L"C:\\elsewhere",
                                "C:\\Users\\u\\AppData\\Local\\vemoqz\\cache\\vemoqz"},
                    // Exactly five characters go, whatever they are.
                    FoldersCase{"OtherTemp", L"D:\\tmp\\x\\", L"C:\\elsewhere", "D:\\tvemoqz\\cache\\vemoqz"},
                    FoldersCase{"FiveCharacters", L"C:\\a\\", L"C:\\Users\\u\\AppData\\Local",
                                "C:\\Users\\u\\AppData\\Local\\vemoqz\\cache\\vemoqz"},
                    FoldersCase{"TooShort", L"C:\\", L"C:\\Users\\u\\AppData\\Local",
                                "C:\\Users\\u\\AppData\\Local\\vemoqz\\cache\\vemoqz"},
                    FoldersCase{"QueryFailed", L"", L"C:\\Users\\u\\AppData\\Local",
                                "C:\\Users\\u\\AppData\\Local\\vemoqz\\cache\\vemoqz"},
                    FoldersCase{"NothingKnown", L"", L"", ""},
                    FoldersCase{"OutsideTheCodePage", L"C:\\Users\\\u0141\u00f3d\u017a\\AppData\\Local\\Temp\\", L"",
                                "C:\\Users\\\xc5\x81\xc3\xb3\x64\xc5\xba\\AppData\\Local\\vemoqz\\cache\\vemoqz"}),
    CaseName());

TEST(QueryEngineFoldersTest, EndsInTheCacheFolderName)
{
    const EngineFolders folders = QueryEngineFolders();
    const std::string tail = "\\vemoqz\\cache\\vemoqz";
    // Checking the size first keeps substr inside the string, and it also requires something
    // before the tail.
    ASSERT_GT(folders.cachePath.size(), tail.size());
    EXPECT_EQ(tail, folders.cachePath.substr(folders.cachePath.size() - tail.size()));
    EXPECT_EQ(folders.cachePath + "\\userdata", folders.userDataPath);
}

}  // namespace
