/*
 * Checks that QuoteCommandLineArgument wraps a value so the Windows split gives it back as exactly
 * one unchanged element, and leaves values that need no quoting as they are.
 */
#include "CommandLineQuote.h"
#include "CommandLineSplit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a program started with "prog.exe <arguments>" reads as its elements after its own name.
std::vector<std::wstring> SplitAfterProgram(const std::wstring& arguments)
{
    // A program name without blanks keeps the first element plain, so only the quoted arguments
    // are under test.
    return ArgumentsAfterProgram(L"prog.exe", arguments);
}

TEST(QuoteCommandLineArgumentTest, EveryValueComesBackAsOneUnchangedElement)
{
    const std::wstring values[] = {
        L"--token=plain",
        L"--token=with blank",
        L"--token=tab\there",
        L"--token=a\"b",
        L"--token=\"",
        L"--token=ends\\",
        L"--token=ends with blank\\",
        L"--token=back\\\\\"slash \\\\x",
        L"--token=\\\\\\",
        L"--token=x\" --winid=1",
        L"",
        L" ",
        L"--token=中文 値",
    };
    for (const std::wstring& value : values) {
        // Fixed neighbours on each side show the value neither merges with nor swallows the next
        // element: a trailing backslash must not escape the closing quote, and an empty value must
        // still count as an element.
        const std::vector<std::wstring> back = SplitAfterProgram(QuoteCommandLineArgument(L"--source=QZ") + L" " +
                                                                 QuoteCommandLineArgument(value) + L" last");
        ASSERT_EQ(3u, back.size()) << value;
        EXPECT_EQ(L"--source=QZ", back[0]);
        EXPECT_EQ(value, back[1]);
        EXPECT_EQ(L"last", back[2]);
    }
}

TEST(QuoteCommandLineArgumentTest, LeavesPlainArgumentsAsTheyAre)
{
    // Backslashes that come before no quote stay as they are, while a blank forces quotes around
    // the value.
    EXPECT_EQ(L"--qzext=eA==", QuoteCommandLineArgument(L"--qzext=eA=="));
    EXPECT_EQ(L"C:\\dir\\x", QuoteCommandLineArgument(L"C:\\dir\\x"));
    EXPECT_EQ(L"\"a b\"", QuoteCommandLineArgument(L"a b"));
}

}  // namespace
