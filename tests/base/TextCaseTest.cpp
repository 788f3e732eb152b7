/*
 * Checks the case-insensitive prefix test, lower-casing and blank trimming, each for narrow and
 * wide text.
 */
#include "TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaseTest, PrefixesMatchWhateverTheCaseAndNeverPastTheText)
{
    // An empty prefix matches any text, empty text included, and a prefix longer than the text
    // never matches.
    const struct {
        const char* text;
        const char* prefix;
        bool starts;
    } cases[] = {
        {"HTTP/1.1 206", "http/", true},
        {"Content-Range: bytes", "content-range:", true},
        {"http", "https", false},
        {"", "", true},
        {"file:x", "", true},
        {"Content-Length", "Content-Range", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.starts, StartsWithNoCase(std::string(c.text), std::string(c.prefix)))
            << c.text << " / " << c.prefix;
        // The same ASCII text is widened one byte per character, so both overloads get the same
        // case.
        const std::wstring text(c.text, c.text + std::char_traits<char>::length(c.text));
        const std::wstring prefix(c.prefix, c.prefix + std::char_traits<char>::length(c.prefix));
        EXPECT_EQ(c.starts, StartsWithNoCase(text, prefix)) << c.text << " / " << c.prefix;
    }
}

TEST(TextCaseTest, LowerCaseAndTrimKeepWhatTheyDoNotTouch)
{
    EXPECT_EQ("text/x-page-calls", ToLowerText(std::string("Text/X-Page-Calls")));
    EXPECT_EQ(L"https", ToLowerText(std::wstring(L"HTTPS")));
    // Lower-casing goes past the embedded zero, over the full length of the string.
    EXPECT_EQ(std::string("a\0b", 3), ToLowerText(std::string("A\0B", 3)));
    EXPECT_EQ("a b", TrimBlanks(" \t a b\r\n"));
    EXPECT_EQ("", TrimBlanks(" \t\r\n"));
    // With only a blank as the set to trim, the line break at the front stays.
    EXPECT_EQ("\r\nx", TrimBlanks(" \r\nx ", " "));
}

}  // namespace
