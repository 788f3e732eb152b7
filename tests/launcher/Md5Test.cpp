/*
 * Runs Md5HexLower over fixed inputs and compares each result, as text, with a known lowercase hex
 * digest. The parameterized suite takes its cases from two lists: the RFC 1321 inputs, and runs of
 * 'a' whose lengths sit on either side of the MD5 padding and block edges. A separate test covers
 * an input with a NUL inside it. CaseName() is passed as the name generator for both lists.
 */
#include "CaseName.h"
#include "Md5.h"

#include <gtest/gtest.h>

namespace {

// The input is a std::string rather than a C string, so a case can carry a length built with
// std::string(n, 'a'), and the NUL test can keep its NUL.
struct Md5Case {
    // This name becomes part of the generated test name, and googletest accepts only letters,
    // digits and underscores there, which is why the message digest case is spelled
    // message_digest.
    const char* name;
    std::string input;
    const char* digest;
};

class Md5VectorsTest : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5VectorsTest, MatchesTheReferenceDigest)
{
    // The digest is compared as a string, so it must be exactly 32 lowercase hex characters. For
    // the block edges, MD5 adds one 0x80 byte and an 8-byte length. That means 55 + 9 = 64 still
    // fits in one 64-byte block, while 56 needs two, and likewise 119 + 9 = 128 fits in two blocks
    // while 120 needs three.
    EXPECT_EQ(Md5HexLower(GetParam().input), GetParam().digest);
}

// The test suite of RFC 1321.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5VectorsTest,
    ::testing::Values(Md5Case{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                      Md5Case{"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
                      Md5Case{"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"message_digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Md5Case{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      Md5Case{"LettersAndDigits", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                              "d174ab98d277d9f5a5611c2c9f419d9f"},
                      Md5Case{"EightyDigits",
                              "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"}),
    CaseName());

// Lengths on both sides of where the padding needs a second block and of the block size.
INSTANTIATE_TEST_SUITE_P(
    BlockEdges, Md5VectorsTest,
    ::testing::Values(Md5Case{"Length55", std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
                      Md5Case{"Length56", std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
                      Md5Case{"Length57", std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
                      Md5Case{"Length63", std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
                      Md5Case{"Length64", std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
                      Md5Case{"Length119", std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
                      Md5Case{"Length120", std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
                      Md5Case{"Length121", std::string(121, 'a'), "f6acfca2d47c87f2b14ca038234d3614"}),
    CaseName());

TEST(Md5Test, StopsAtTheFirstNulByte)
{
    // The explicit length of 5 keeps the NUL and the two bytes after it in the string. Building it
    // from the literal alone would cut the input at the NUL before Md5HexLower ever saw it.
    EXPECT_EQ(Md5HexLower(std::string("ab\0cd", 5)), "187ef4436122d1cc2f40dc2b92f0eba0");
}

}  // namespace
