#include "LauncherArguments.h"

#include "CommandLineSplit.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

namespace {

// The launcher's own split of the line it is started with.
std::vector<std::wstring> LauncherReads(const std::wstring& parameters)
{
    return ArgumentsAfterProgram(L"vemoqz.exe", parameters);
}

}  // namespace

TEST(LauncherCommandLineTest, Table)
{
    const struct {
        const char* name;
        LauncherValues values;
        const wchar_t* line;
        std::vector<std::wstring> read;
    } cases[] = {
        {"empty source still leads", {L"", L"", L"", L"", L"", L""}, L"--source=", {L"--source="}},
        {"every option in its order",
         {L"QZ", L"1", L"tk", L"ab+/=", L"123", L"1"},
         L"--source=QZ --tokenLogin=1 --token=tk --qzext=ab+/= --winid=123 --typeMode=1",
         {L"--source=QZ", L"--tokenLogin=1", L"--token=tk", L"--qzext=ab+/=", L"--winid=123", L"--typeMode=1"}},
        {"only what is set",
         {L"QZ", L"", L"tk", L"", L"", L"1"},
         L"--source=QZ --token=tk --typeMode=1",
         {L"--source=QZ", L"--token=tk", L"--typeMode=1"}},
        {"a token with a blank and a quote is one argument",
         {L"QZ", L"", L"a b\"c --winid=9", L"", L"", L""},
         L"--source=QZ \"--token=a b\\\"c --winid=9\"",
         {L"--source=QZ", L"--token=a b\"c --winid=9"}},
        {"backslashes before the closing quote",
         {L"Q Z\\", L"", L"", L"", L"", L""},
         L"\"--source=Q Z\\\\\"",
         {L"--source=Q Z\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring line = BuildLauncherCommandLine(c.values);
        EXPECT_EQ(c.line, line);
        EXPECT_EQ(c.read, LauncherReads(line));
    }
}

// Without an install folder the launcher is looked for beside the loader; with neither folder known
// there is no path at all, never "\\vemoqz.exe" at the root of the current drive.
TEST(LauncherProgramPathTest, Table)
{
    EXPECT_EQ(L"C:\\Games\\vemoqz\\vemoqz.exe", LauncherProgramPath(L"C:\\Games\\vemoqz\\", L"C:\\L", L"vemoqz"));
    EXPECT_EQ(L"C:\\L\\vemoqz.exe", LauncherProgramPath(L"", L"C:\\L", L"vemoqz"));
    EXPECT_EQ(L"", LauncherProgramPath(L"", L"", L"vemoqz"));
}
