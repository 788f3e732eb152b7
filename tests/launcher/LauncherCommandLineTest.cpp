/*
 * Tests how the launcher reads its command-line elements into LauncherOptions and what it writes
 * to the debugger while doing so. Elements are taken only in the form --name=value, with names
 * matched exactly, and later elements replace earlier ones. The token itself is never written out,
 * only its length. DebugCapture collects the debugger output that each test checks.
 */
#include "LauncherCommandLine.h"
#include "TextHelpers.h"

#include "DebugCapture.h"

#include <gtest/gtest.h>

namespace {

using Elements = std::vector<std::wstring>;

const wchar_t kProgram[] = L"C:\\Games\\vemoqz.exe";

// Puts the program path first, as the process command line has it, so each case lists only its
// options.
LauncherOptions Read(Elements elements)
{
    elements.insert(elements.begin(), kProgram);
    return ReadLauncherCommandLine(elements);
}

TEST(LauncherCommandLineTest, ProgramPathOnlyReadsNothing)
{
    DebugCapture capture;
    const LauncherOptions options = ReadLauncherCommandLine({kProgram});
    EXPECT_FALSE(options.hasArgs);
    EXPECT_EQ(options.parentWnd, nullptr);
    // Joining the four strings checks that all are empty in one comparison.
    EXPECT_EQ(options.token + options.source + options.serverId + options.qzext, "");
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{WideToAnsi(L"启动参数:") + "0"});
}

TEST(LauncherCommandLineTest, ReadsTheWritersOptions)
{
    const LauncherOptions options = Read({L"--source=QZ", L"--tokenLogin=1", L"--token=abc=def",
                                          L"--qzext=eyJhIjoxfQ==", L"--winid=1234", L"--typeMode=1"});
    EXPECT_TRUE(options.hasArgs);
    EXPECT_EQ(options.source, "QZ");
    EXPECT_EQ(options.token, "abc=def");
    EXPECT_EQ(options.qzext, "eyJhIjoxfQ==");
    // The --winid number becomes the parent window handle directly.
    EXPECT_EQ(options.parentWnd, reinterpret_cast<HWND>(1234));
    EXPECT_EQ(options.serverId, "");
}

TEST(LauncherCommandLineTest, OptionsOfOtherFormsAreIgnoredOrEmpty)
{
    const LauncherOptions options = Read({L"--token", L"--Source=QZ", L"-source=A", L"source=B", L"--qzext="});
    // Any element after the program path sets hasArgs, even when none of them is taken.
    EXPECT_TRUE(options.hasArgs);
    EXPECT_EQ(options.token, "");
    EXPECT_EQ(options.source, "");
    EXPECT_EQ(options.qzext, "");
}

TEST(LauncherCommandLineTest, LaterElementsReplaceEarlierOnes)
{
    // --serverid and --sid fill the same field, so whichever comes last wins.
    EXPECT_EQ(Read({L"--serverid=7", L"--sid=9"}).serverId, "9");
    EXPECT_EQ(Read({L"--sid=9", L"--serverid=7"}).serverId, "7");
    EXPECT_EQ(Read({L"--token=first", L"--token=second"}).token, "second");
}

TEST(LauncherCommandLineTest, WinIdIsReadLikeAtoi)
{
    // As with atoi, leading blanks and a sign are taken, reading stops at the first non-digit, and
    // no digits give 0.
    const std::pair<const wchar_t*, intptr_t> cases[] = {
        {L"--winid=123abc", 123}, {L"--winid=", 0}, {L"--winid=abc", 0}, {L"--winid= -42", -42}, {L"--winid=+5", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read({c.first}).parentWnd, reinterpret_cast<HWND>(c.second)) << WideToAnsi(c.first);
}

TEST(LauncherCommandLineTest, WritesWhatItReadWithTheTokenMasked)
{
    DebugCapture capture;
    Read({L"--token=s3cr3t-T0KEN", L"--source=QZ", L"--sid="});
    EXPECT_FALSE(capture.AnyContains("s3cr3t-T0KEN"));
    // The mask shows only the length: s3cr3t-T0KEN has 12 characters.
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数 token:") + "<token of 12 characters>"));
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数:") + "--token=<token of 12 characters>"));
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数key:") + "token, value:<token of 12 characters>"));
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数 source:") + "QZ"));
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数:") + "C:\\Games\\vemoqz.exe"));
    // An empty --sid= writes no serverid line, unlike the empty token in the next test.
    EXPECT_FALSE(capture.AnyContains(WideToAnsi(L"启动参数 serverid:")));
    // The closing line ends in 1 when options were given, and in 0 with the program path alone.
    EXPECT_EQ(capture.Lines().back(), WideToAnsi(L"启动参数:") + "1");
}

TEST(LauncherCommandLineTest, AnEmptyTokenIsStillReported)
{
    DebugCapture capture;
    Read({L"--token="});
    EXPECT_TRUE(capture.AnyContains(WideToAnsi(L"启动参数 token:") + "<token of 0 characters>"));
}

TEST(LauncherCommandLineTest, SplitsTheProcessCommandLine)
{
    const Elements elements = SplitProcessCommandLine();
    ASSERT_FALSE(elements.empty());
    EXPECT_NE(elements[0].find(L".exe"), std::wstring::npos);
}

}  // namespace
