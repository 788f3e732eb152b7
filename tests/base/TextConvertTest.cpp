/*
 * Checks conversions between wide text, the system code page and UTF-8, and FormatWide's
 * printf-style formatting. Every test after the first expects code page 936.
 */
#include "TextConvert.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(TextConvertTest, RunsUnderTheChineseCodePage)
{
    // Stops early with a clear message when the code page is not 936, since the byte expectations
    // below hold only there.
    ASSERT_EQ(936u, GetACP()) << "the test's Wine run must be pinned to the Chinese locale";
}

TEST(TextConvertTest, AnsiRoundTripOfChineseText)
{
    const std::wstring wide = L"\u5fae\u7aef\u6b63\u5728\u8fd0\u884c";  // 微端正在运行
    const std::string ansi = WideToAnsi(wide);
    EXPECT_EQ("\xce\xa2\xb6\xcb\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0"s, ansi);
    EXPECT_EQ(wide, AnsiToWide(ansi));
}

TEST(TextConvertTest, CharacterOutsideTheCodePageBecomesItsDefaultCharacter)
{
    // Hangul is not in the Chinese code page.
    EXPECT_EQ("a?b", WideToAnsi(L"a\ud55cb"));
}

TEST(TextConvertTest, EmptyTextGivesEmptyText)
{
    EXPECT_EQ(L"", AnsiToWide(""));
    EXPECT_EQ("", WideToAnsi(L""));
    EXPECT_EQ("", WideToUtf8(L""));
    // Both empty text and a null pointer must give an empty buffer that can still be read, not a
    // null result.
    EXPECT_EQ(std::wstring(), AnsiToWideBuffer("").get());
    EXPECT_EQ(std::wstring(), AnsiToWideBuffer(nullptr).get());
}

TEST(TextConvertTest, EmbeddedZeroKeepsTheRestOfTheText)
{
    // The s suffix keeps the zero inside each literal, so every conversion must carry the text
    // after it.
    EXPECT_EQ(L"ab\0cd"s, AnsiToWide("ab\0cd"s));
    EXPECT_EQ("ab\0cd"s, WideToAnsi(L"ab\0cd"s));
    EXPECT_EQ("ab\0cd"s, WideToUtf8(L"ab\0cd"s));
}

TEST(TextConvertTest, BufferStopsAtTheTerminatorAndIsTerminated)
{
    const std::string ansi = "x\xd6\xd0y";  // x中y
    // The buffer form reads only up to the terminator and ends its result with one at index 3.
    const std::unique_ptr<wchar_t[]> buffer = AnsiToWideBuffer(ansi.c_str());
    EXPECT_EQ(std::wstring(L"x\u4e2dy"), buffer.get());
    EXPECT_EQ(L'\0', buffer[3]);
}

TEST(TextConvertTest, Utf8TakesThreeBytesPerChineseCharacter)
{
    EXPECT_EQ("\xe4\xb8\xad\xe6\x96\x87", WideToUtf8(L"\u4e2d\u6587"));
    EXPECT_EQ("\xf0\x9f\x98\x80", WideToUtf8(L"\U0001F600"));  // a surrogate pair stays one character
}

TEST(TextConvertTest, LongTextConvertsInFull)
{
    const std::wstring wide(300, L'\u4e2d');
    const std::string ansi = WideToAnsi(wide);
    // Each of the 300 characters takes two bytes in this code page, giving 600.
    EXPECT_EQ(600u, ansi.size());
    EXPECT_EQ(wide, AnsiToWide(ansi));
}

TEST(TextConvertTest, FormatWideHoldsExactlyTheFormattedCharacters)
{
    const std::wstring text = FormatWide(L"%s=%d;%08X", L"id", -5, 0xBEEFu);
    EXPECT_EQ(L"id=-5;0000BEEF", text);
    // 14 characters show the result has no trailing terminator or spare room; the 500-character
    // case shows longer output is not cut.
    EXPECT_EQ(14u, text.size());
    EXPECT_EQ(L"", FormatWide(L""));
    EXPECT_EQ(std::wstring(500, L'z'), FormatWide(L"%s", std::wstring(500, L'z').c_str()));
}
