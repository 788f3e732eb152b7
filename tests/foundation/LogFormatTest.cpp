/*
 * Checks the pure formatting helpers behind the log writer, fed with SYSTEMTIME values built by
 * At. The time stamp pads milliseconds with blanks to three places. The daily file name appends
 * year, month and day without leading zeros. A line joins the time, source file name, line number,
 * function and message. The helpers that shorten __FILE__ and function signatures are checked on
 * tables that include MSVC spellings.
 */
#include "LogFormat.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms)
{
    // Value-initialised, so wDayOfWeek and every field not set below are zero rather than
    // indeterminate.
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = ms;
    return time;
}

}  // namespace

TEST(LogFormatTest, TimePadsMillisecondsWithBlanks)
{
    // Milliseconds 7 become two blanks and then 7, while the other fields are zero-padded to two
    // or four digits.
    EXPECT_EQ("2025-03-07 08:05:03.  7", FormatLogTime(At(2025, 3, 7, 8, 5, 3, 7)));
    EXPECT_EQ("2025-12-31 23:59:59.999", FormatLogTime(At(2025, 12, 31, 23, 59, 59, 999)));
}

TEST(LogFormatTest, FileNameHasNoLeadingZeros)
{
    EXPECT_EQ("C:\\Log\\vemoqz_main.exe_2025_3_7.log",
              LogFileName("C:\\Log\\vemoqz_main.exe", At(2025, 3, 7, 0, 0, 0, 0)));
    EXPECT_EQ("a.exe_2024_11_30.log", LogFileName("a.exe", At(2024, 11, 30, 0, 0, 0, 0)));
}

TEST(LogFormatTest, LineCarriesPlaceAndMessage)
{
    // The place is written as file<line>function in brackets, followed by space, colon, space and
    // the message; the path is cut to its last part.
    EXPECT_EQ("2025-03-07 08:05:03.  7 [unit<64>Run] : x",
              ComposeLogLine(At(2025, 3, 7, 8, 5, 3, 7), "C:\\src\\unit", 64, "Run", "x"));
}

TEST(LogFormatTest, SourceFileNameTable)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\src\\unit", "unit"},
        {"unit.cpp", "unit.cpp"},
        {"\\unit.cpp", "\\unit.cpp"},
        {"/work/Project/GameLoader/CmdParam.cpp", "CmdParam.cpp"},
        {"C:\\src/mixed\\Main.cpp", "Main.cpp"},
        {"", ""},
    };
    // Both slash kinds split the path and the part after the last one is kept; a path whose only
    // separator is its first character comes back whole, and an empty path stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(c.name, SourceFileName(c.path)) << c.path;
}

TEST(LogFormatTest, QualifiedFunctionNameTable)
{
    const struct {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"bool ParseCmdParam(std::wstring&)", "ParseCmdParam"},
        {"void GameLoaderWnd::OnOpenGame(WPARAM, LPARAM)", "GameLoaderWnd::OnOpenGame"},
        {"std::map<int, int> Table(int)", "Table"},
        {"int {anonymous}::Helper()", "Helper"},
        {"wWinMain", "wWinMain"},
        // MSVC's spelling
        {"void __thiscall GameLoaderWnd::OnOpenGame(unsigned int,long)", "GameLoaderWnd::OnOpenGame"},
        {"int __cdecl `anonymous-namespace'::Helper(void)", "Helper"},
    };
    // The return type, calling convention, anonymous namespace and parameter list are dropped, but
    // a class qualifier is kept.
    for (const auto& c : cases)
        EXPECT_EQ(c.name, QualifiedFunctionName(c.pretty)) << c.pretty;
}
