/*
 * Checks Md5HexUpper, Md5HexOfWide and the AES-CBC helpers that turn text into uppercase hex and
 * back. MD5 is checked on the published vectors and on input that holds a zero byte. AES is
 * checked on known answers for 128, 192 and 256-bit keys and on lowercase input. Wrong key sizes,
 * damaged ciphertext and every plaintext length up to three blocks are checked as well.
 */
#include "AesCbcHex.h"
#include "Md5Hex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256; any other length is refused.
const std::string kKey128 = "0123456789abcdef";
const std::string kKey192 = "0123456789abcdef01234567";
const std::string kKey256 = "0123456789abcdef0123456789abcdef";

}  // namespace

// The test suite of RFC 1321, appendix A.5.
TEST(Md5HexUpperTest, Rfc1321Vectors)
{
    const struct {
        std::string input;
        std::string digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.digest, Md5HexUpper(c.input)) << c.input;
}

TEST(Md5HexUpperTest, HashesPastZeroBytes)
{
    // The four-argument constructor keeps the embedded zero, so a hasher that stopped at it would
    // give the digest of ab.
    EXPECT_NE(Md5HexUpper("ab"), Md5HexUpper(std::string("ab\0c", 4)));
}

// Ciphertexts made with the openssl command line: enc -aes-N-cbc with the zero IV.
TEST(AesEncryptHexTest, KnownAnswersForEachKeySize)
{
    const struct {
        std::string key;
        std::string plaintext;
        std::string hex;
    } cases[] = {
        {kKey128, "Vemoland statistics", "1B105286F489629C767B5D313C43F24543F45A100F7B8F9B2AA56491091808AC"},
        {kKey192, "Vemoland statistics", "430B0A8E4CD159A204D52145A7EFED8E9B6EDE39CE22999770DBF0FEC3B51827"},
        {kKey256, "Vemoland statistics", "EA0962AA7BF5952D885DECA0F604E11311BEC233D4014F21E3D60CABCF8F039B"},
        {kKey128, "", "377222E061A924C591CD9C27EA163ED4"},
        {kKey128, "001A2B3C4D5E", "1B2EB915857C1F6D650113B96E008A21"},
        {kKey128, "exactly16bytes!!", "BF24A1D62EA995FAB0141297665C9E22009C7ADD31FA83A25D743FB7DC33C55E"},
    };
    // Each row also decrypts back to its plaintext. Empty plaintext still gives one full 16-byte
    // block, and exactly 16 bytes give two blocks.
    for (const auto& c : cases) {
        EXPECT_EQ(c.hex, AesEncryptHex(c.key, c.plaintext)) << c.key.size() << " " << c.plaintext;
        EXPECT_EQ(c.plaintext, AesDecryptHex(c.key, c.hex)) << c.key.size() << " " << c.plaintext;
    }
}

TEST(AesDecryptHexTest, AcceptsLowercaseHex)
{
    EXPECT_EQ("001A2B3C4D5E", AesDecryptHex(kKey128, "1b2eb915857c1f6d650113b96e008a21"));
}

TEST(AesCbcHexTest, WrongKeySizesGiveEmpty)
{
    // Lengths 0, 15, 17 and 25 sit next to the valid sizes, so a check that is off by one fails
    // here.
    for (const std::string key : {"", "0123456789abcde", "0123456789abcdef0", "0123456789abcdef012345678"}) {
        EXPECT_EQ("", AesEncryptHex(key, "text")) << key.size();
        EXPECT_EQ("", AesDecryptHex(key, "377222E061A924C591CD9C27EA163ED4")) << key.size();
    }
}

TEST(AesDecryptHexTest, DamagedInputGivesEmpty)
{
    const struct {
        const char* why;
        std::string hex;
    } cases[] = {
        {"no final block", ""},
        {"padding byte zero", "6BFBC7F36AE7AD8DDB0D728F89ECE9EA"},
        {"padding bytes disagree", "B2C6E3C512E4043AB328DCA30413F9F3"},
        {"not a whole block", "377222E061A924C591CD9C27EA163E"},
        {"odd length", "377222E061A924C591CD9C27EA163ED"},
        {"not hex", "377222E061A924C591CD9C27EA163EZZ"},
        {"wrong key's ciphertext", "430B0A8E4CD159A204D52145A7EFED8E9B6EDE39CE22999770DBF0FEC3B51827"},
    };
    // Each row fails a different check, from bad hex through block length to padding, and none may
    // return partial text.
    for (const auto& c : cases)
        EXPECT_EQ("", AesDecryptHex(kKey128, c.hex)) << c.why;
}

TEST(AesDecryptHexTest, StopsAtFirstZeroByte)
{
    // The plaintext behind this hex holds a zero byte after ab, and the result is cut there.
    EXPECT_EQ("ab", AesDecryptHex(kKey128, "668F769457407BFAF0CAA8082B373AC2"));
}

TEST(AesCbcHexTest, RoundTripsEveryLengthAroundTheBlockSize)
{
    for (const auto& key : {kKey128, kKey192, kKey256}) {
        for (size_t length = 0; length <= 48; ++length) {
            const std::string plaintext(length, static_cast<char>('a' + length % 26));
            const std::string hex = AesEncryptHex(key, plaintext);
            // Padding always adds one to sixteen bytes, so length 15 gives 32 hex digits and
            // length 16 gives 64.
            EXPECT_EQ(32 * (length / 16 + 1), hex.size()) << key.size() << " " << length;
            EXPECT_EQ(plaintext, AesDecryptHex(key, hex)) << key.size() << " " << length;
        }
    }
}

// The run is pinned to the Chinese code page: the digest is that of the text's GBK bytes.
TEST(Md5HexOfWideTest, HashesTheAnsiBytes)
{
    // The digest is taken over the wide text converted to the ANSI code page and returned as wide
    // uppercase hex; empty text gives the MD5 of empty input.
    EXPECT_EQ(L"CAB0C4293E3A785D3C0E18F773803A34", Md5HexOfWide(L"\u5fae\u7aef\u6b63\u5728\u8fd0\u884c"));
    EXPECT_EQ(L"D41D8CD98F00B204E9800998ECF8427E", Md5HexOfWide(L""));
}
