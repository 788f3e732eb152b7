/*
 * Checks Base64Encode against the RFC 4648 vectors, bytes across the alphabet and long input. It
 * also checks BytesToHex and HexToBytes on letter case, malformed text and a round trip over all
 * 256 byte values.
 */
#include "Base64.h"
#include "HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

}  // namespace

// The test vectors of RFC 4648, section 10.
TEST(Base64EncodeTest, Rfc4648Vectors)
{
    // Each case adds one byte, so padding cycles through "==", "=" and none.
    const TextCase cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Base64Encode(c.input)) << c.input;
}

TEST(Base64EncodeTest, UsesWholeAlphabetAndKeepsZeroBytes)
{
    // The explicit length keeps the zero bytes a C-string constructor would stop at. The result
    // contains both '/' and '+'.
    EXPECT_EQ("AAD/+w==", Base64Encode(std::string("\x00\x00\xff\xfb", 4)));
    EXPECT_EQ("5rWL6K+V", Base64Encode("\xe6\xb5\x8b\xe8\xaf\x95"));
}

TEST(Base64EncodeTest, LongInputHasNoLineBreaks)
{
    // 300 bytes are 100 groups of three, each encoded as four characters, giving exactly 400 with
    // no padding. Any line break would change that length.
    const std::string encoded = Base64Encode(std::string(300, 'x'));
    EXPECT_EQ(400u, encoded.size());
    EXPECT_EQ(std::string::npos, encoded.find_first_of("\r\n"));
}

TEST(BytesToHexTest, TwoUppercaseDigitsPerByte)
{
    EXPECT_EQ("", BytesToHex(""));
    EXPECT_EQ("00017F80ABFF", BytesToHex(std::string("\x00\x01\x7f\x80\xab\xff", 6)));
}

TEST(HexToBytesTest, DecodesEitherCase)
{
    EXPECT_EQ(std::string("\x00\xab\xcd\xff", 4), HexToBytes("00abCDfF"));
    EXPECT_EQ("", HexToBytes(""));
}

TEST(HexToBytesTest, DamagedTextGivesEmpty)
{
    // Each input has an odd digit count or a non-hex character such as 'G', a space, '-', the 'x'
    // of "0x" or non-ASCII bytes. Each gives the empty string, not a partial decode.
    for (const char* hex : {"A", "ABC", "0G", "G0", "12 4", "1-", "0x12", "\xC3\xA9"})
        EXPECT_EQ("", HexToBytes(hex)) << hex;
}

TEST(HexToBytesTest, RoundTripsEveryByte)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // Bytes 0x80 to 0xFF are negative as char, so the round trip also covers sign handling.
    EXPECT_EQ(all, HexToBytes(BytesToHex(all)));
}
