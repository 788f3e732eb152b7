/*
 * Checks the text helpers (splitting, widening and narrowing strings, round trips through the OEM
 * and ANSI code pages) and GetFileVersion. GetFileVersion is run on this test program's own
 * version resource and on files or paths that have no readable version.
 */
#include "FileVersion.h"
#include "TextConvert.h"
#include "TextHelpers.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

// A trailing delimiter adds no empty last piece, but leading or doubled delimiters do, and an
// empty input gives no pieces at all.
TEST(SplitStringTest, SplitsAtEveryDelimiterButTheLast)
{
    const std::pair<std::string, Pieces> cases[] = {
        {"--winid=12", {"--winid", "12"}},
        {"a==b", {"a", "", "b"}},
        {"a=", {"a"}},
        {"=a", {"", "a"}},
        {"", {}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitString(c.first, '='), c.second) << c.first;
}

TEST(StringToWStringTest, SignExtendsEveryByte)
{
    // The explicit length of 5 keeps the NUL in the string. The byte 0xC4, read as a signed char,
    // is -60, which becomes 0xFFC4 in a 16-bit wchar_t.
    const std::wstring wide = StringToWString(std::string("a\xC4z\0b", 5));
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide[0], L'a');
    EXPECT_EQ(static_cast<unsigned>(wide[1]), 0xFFC4u);
    EXPECT_EQ(wide[2], L'z');
    EXPECT_EQ(wide[3], L'\0');
}

TEST(WStringToStringTest, EndsAtTheFirstNul)
{
    EXPECT_EQ(WStringToString(L""), "");
    EXPECT_EQ(WStringToString(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(WStringToString(L"C:\\game\\vemo.cache"), "C:\\game\\vemo.cache");
}

TEST(CodePagesTest, RoundTripThroughOemAndAnsi)
{
    EXPECT_EQ(OemToWide(WideToMultiByte(L"--qzext=eyJhIjoxfQ==", CP_OEMCP)), L"--qzext=eyJhIjoxfQ==");
    EXPECT_EQ(OemToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(OemToWide(""), L"");
    EXPECT_EQ(WideToAnsi(L"ws://127.0.0.1:66"), "ws://127.0.0.1:66");
}

std::string OwnPath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TEST(GetFileVersionTest, ReadsTheFourHalvesOfTheFileVersion)
{
    // This test program carries the version 1.2.3.12 (TextHelpersTest.rc).
    EXPECT_EQ(GetFileVersion(OwnPath().c_str()), "1.2.3.12");
}

TEST(GetFileVersionTest, IsEmptyWithoutAVersion)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process id in the file name keeps test programs running at the same time from sharing a
    // file.
    const std::string plain = std::string(folder) + "vemo_no_version_" + std::to_string(GetCurrentProcessId()) + ".txt";
    HANDLE file = CreateFileA(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    EXPECT_EQ(GetFileVersion(plain.c_str()), "");
    EXPECT_EQ(GetFileVersion((plain + ".missing").c_str()), "");
    // The folder plus 260 characters is longer than MAX_PATH, yet the result must still be an
    // empty string.
    EXPECT_EQ(GetFileVersion((std::string(folder) + std::string(260, 'x')).c_str()), "");
    DeleteFileA(plain.c_str());
}

}  // namespace
