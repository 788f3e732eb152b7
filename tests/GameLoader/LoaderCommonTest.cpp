/*
 * Tests the loader's shared helpers: the program folder, in-place replacement, conversions between
 * wide text and the ANSI code page or UTF-8, the shell folder paths, and shortcut creation. The
 * conversion checks hold only under code page 936, which the test asserts first. The shortcut
 * tests open and close their own COM apartment around their work.
 */
#include "LoaderCommon.h"

#include "ScratchFolder.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

// GetModuleDir returns the folder without a trailing backslash, so adding "\" and the test's file
// name must give back the full module path.
TEST(LoaderCommonTest, ModuleDirIsTheProgramFolder)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring dir = GetModuleDir();
    EXPECT_EQ(std::wstring(path), dir + L"\\loader_common_test.exe");
}

// Inserted text is not searched again, so "aaa" with "a" replaced by "aa" gives six letters rather
// than looping. An empty search string leaves the text as it was.
TEST(LoaderCommonTest, ReplaceAllTable)
{
    const struct {
        std::wstring text, find, replacement, result;
    } cases[] = {
        {L"C:/Program Files (x86)/game/", L"/", L"\\", L"C:\\Program Files (x86)\\game\\"},
        {L"aaa", L"a", L"aa", L"aaaaaa"},
        {L"abcabc", L"bc", L"", L"aa"},
        {L"abc", L"x", L"y", L"abc"},
        {L"abc", L"", L"y", L"abc"},
        {L"", L"a", L"b", L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        ReplaceAll(text, c.find, c.replacement);
        EXPECT_EQ(c.result, text) << c.text;
    }
}

TEST(LoaderCommonTest, ConversionsWithTheAnsiCodePageAndUtf8)
{
    ASSERT_EQ(936u, GetACP()) << "the test's Wine run must be pinned to the Chinese locale";
    EXPECT_EQ("", WideToMultiByte(L"", CP_ACP));
    EXPECT_EQ(L"", AnsiToWide(""));
    EXPECT_EQ("\xe4\xb8\xad\xe6\x96\x87", WideToMultiByte(L"\u4e2d\u6587", CP_UTF8));
    EXPECT_EQ("\xd6\xd0\xce\xc4", WideToMultiByte(L"\u4e2d\u6587", CP_ACP));
    // Characters outside the code page come back as '?', one for each character.
    EXPECT_EQ("??", WideToMultiByte(L"\ud55c\uae00", CP_ACP));
    const std::wstring long300(300, L'x');
    // 300 characters is more than MAX_PATH, so the round trip shows the conversions are not bound
    // to a path-sized buffer.
    EXPECT_EQ(long300, AnsiToWide(WideToMultiByte(long300, CP_ACP)));
}

TEST(LoaderCommonTest, ShellFoldersHaveNoTrailingBackslash)
{
    // Each folder must be non-empty, must lack a trailing backslash and must exist on disk.
    for (const std::wstring& folder : {GetDesktopDir(), GetProgramFilesX86Dir(), GetLocalAppDataDir()}) {
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(L'\\', folder.back()) << folder;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.c_str())) << folder;
    }
}

// The working folder is the text before the last backslash of the target. A forward slash does not
// count as a separator, so "C:\A\B/c.exe" starts in "C:\A".
TEST(LoaderCommonTest, ShortcutStartsInTheTargetFolder)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ScratchFolder folder;
    const struct {
        const wchar_t* target;
        const wchar_t* workingFolder;
    } cases[] = {
        {L"C:\\A\\B\\c.exe", L"C:\\A\\B"},
        {L"C:\\A\\B/c.exe", L"C:\\A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::wstring shortcut = folder.Join(L"game.lnk");
        ASSERT_TRUE(CreateShortcut(shortcut.c_str(), c.target, c.target));
        IShellLinkW* link = nullptr;
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(&link))));
        IPersistFile* file = nullptr;
        ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
        ASSERT_TRUE(SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)));
        wchar_t working[MAX_PATH] = {};
        link->GetWorkingDirectory(working, MAX_PATH);
        EXPECT_STREQ(c.workingFolder, working);
        file->Release();
        link->Release();
    }
    CoUninitialize();
}

TEST(LoaderCommonTest, ShortcutFailsWhereItCannotBeSaved)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ScratchFolder folder;
    // Saving into a folder that does not exist must report failure.
    EXPECT_FALSE(CreateShortcut(folder.Join(L"missing\\game.lnk").c_str(), L"C:\\A\\c.exe", L"C:\\A\\c.exe"));
    CoUninitialize();
}
