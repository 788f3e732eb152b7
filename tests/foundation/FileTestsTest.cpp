/*
 * Checks DirectoryExists and FileExists against a table of paths. The paths are built inside a
 * scratch folder that holds one file, plus a drive root that exists and a drive letter that is not
 * mapped. Each row states the answer both functions must give. A trailing backslash after a file,
 * a missing target, an empty string and wildcard patterns must all give false for both functions.
 */
#include "FileTests.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    std::wstring path;
    bool isDirectory;
    bool isFile;
};

class FileTestsTest : public ::testing::Test {
protected:
    // SetUp runs before each test, so every row that names file.txt finds it with content; ASSERT
    // stops the test if the write fails.
    void SetUp() override { ASSERT_TRUE(folder.Write(L"file.txt", "x")); }
    ScratchFolder folder;
};

}  // namespace

TEST_F(FileTestsTest, TableOfPaths)
{
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The Windows directory lives on this drive, so its root surely exists; the row expects it to
    // count as a directory and not as a file.
    const std::wstring drive = std::wstring(windows).substr(0, 3);  // "C:\"
    const PathCase cases[] = {
        {"folder", folder.Path(), true, false},
        {"folder with backslash", folder.Path() + L"\\", true, false},
        {"file", folder.Join(L"file.txt"), false, true},
        {"file with backslash", folder.Join(L"file.txt") + L"\\", false, false},
        {"missing", folder.Join(L"missing.txt"), false, false},
        {"missing folder", folder.Join(L"missing\\"), false, false},
        {"empty", L"", false, false},
        {"existing drive", drive, true, false},
        {"pattern matching the file", folder.Join(L"*.txt"), false, false},
        {"pattern matching the file by one letter", folder.Join(L"fil?.txt"), false, false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.isDirectory, DirectoryExists(c.path));
        EXPECT_EQ(c.isFile, FileExists(c.path));
    }
}

TEST_F(FileTestsTest, DriveThatDoesNotExist)
{
    // Wine maps few letters; find one that is not mapped.
    const DWORD drives = GetLogicalDrives();
    // Bit 0 of the mask is A, so letter X tests bit 23. Only Y down to E are tried, and the first
    // unmapped letter decides the test and returns.
    for (wchar_t letter = L'Y'; letter > L'D'; --letter) {
        if (drives & (1u << (letter - L'A')))
            continue;
        EXPECT_FALSE(DirectoryExists(std::wstring(1, letter) + L":\\"));
        return;
    }
    GTEST_SKIP() << "every drive letter is mapped";
}
