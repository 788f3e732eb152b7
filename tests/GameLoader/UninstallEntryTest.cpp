/*
 * Tests for reading the install folder and the file parameter from an uninstall registry entry.
 * Each test writes the values it needs under a per-process key in HKEY_CURRENT_USER, and the
 * fixture deletes that key afterwards. Set can store a string with or without its terminator to
 * check how the readers bound the data.
 */
#include "UninstallEntry.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// An uninstall key of this test process alone, removed afterwards.
class UninstallEntryTest : public ::testing::Test {
protected:
    // The process id keeps the key apart from those of other test processes running at the same
    // time.
    UninstallEntryTest() : name(L"vemoqz_test_" + std::to_wstring(GetCurrentProcessId())) {}
    ~UninstallEntryTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, Path().c_str()); }

    std::wstring Path() const { return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name; }

    // `bytes` of the text go in as stored; by default the text and its terminator.
    void Set(const wchar_t* value, const std::wstring& text, DWORD bytes = 0)
    {
        if (bytes == 0)
            bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        HKEY key = nullptr;
        // An ASSERT here returns only from Set, so the calling test goes on after a failure.
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_CURRENT_USER, Path().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes));
        RegCloseKey(key);
    }

    std::wstring name;
};

}  // namespace

TEST_F(UninstallEntryTest, InstallDirTable)
{
    // "C:\\" (3 characters) plus 240 plus the closing backslash makes 244, so 15 more characters
    // reach 259 in all and 16 reach 260.
    const std::wstring folder259 = L"C:\\" + std::wstring(240, L'f') + L"\\";
    const struct {
        const char* name;
        std::wstring displayIcon;
        std::wstring installDir;
    } cases[] = {
        {"forward slashes", L"C:/Program Files (x86)/vemo/vemoqz_main.exe", L"C:\\Program Files (x86)\\vemo\\"},
        {"no separator", L"vemoqz_main.exe", L"vemoqz_main.exe"},
        {"icon index", L"C:\\Games\\vemo\\vemoqz_main.exe,0", L"C:\\Games\\vemo\\"},
        {"259 characters fit", folder259 + std::wstring(259 - folder259.size(), L'x'), folder259},
        {"260 characters do not", folder259 + std::wstring(260 - folder259.size(), L'x'), L""},
        {"empty", L"", L""},
    };
    // GetInstallDir turns slashes into backslashes, drops a trailing icon index and keeps the text
    // up to and including the last backslash. Text with no separator comes back whole, and 260
    // characters or more give empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(L"DisplayIcon", c.displayIcon);
        EXPECT_EQ(c.installDir, GetInstallDir(name));
    }
}

TEST_F(UninstallEntryTest, ValueStoredWithoutTerminatorEndsWhereItsDataEnds)
{
    const std::wstring folder = L"C:\\" + std::wstring(200, L'f') + L"\\";
    const std::wstring text = folder + std::wstring(259 - folder.size(), L'x');
    // The text is 259 characters, and 518 = 259 * 2 bytes leaves out the terminator, so the reader
    // must stop at the data's end.
    Set(L"DisplayIcon", text, 518);
    EXPECT_EQ(folder, GetInstallDir(name));
    Set(L"FileParam", L"abc", 6);
    EXPECT_EQ(L"abc", GetFileParam(name));
}

TEST_F(UninstallEntryTest, MissingKeyOrValueGivesEmptyText)
{
    EXPECT_EQ(L"", GetInstallDir(name));
    EXPECT_EQ(L"", GetFileParam(name));
    Set(L"DisplayName", L"Vemoland");
    EXPECT_EQ(L"", GetInstallDir(name));
    EXPECT_EQ(L"", GetFileParam(name));
}

TEST_F(UninstallEntryTest, FileParamIsReturnedAsStored)
{
    Set(L"FileParam", L"a=1&b=C:/x/");
    // FileParam comes back unchanged: its slashes are not turned around as DisplayIcon's are.
    EXPECT_EQ(L"a=1&b=C:/x/", GetFileParam(name));
}
