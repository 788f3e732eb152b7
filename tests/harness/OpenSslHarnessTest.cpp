/*
 * Checks OpenSSL's EVP interface against known answers: the MD5 digest of "abc" and one
 * AES-128-CBC block. Small helpers convert bytes to lowercase hex and back.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const unsigned char* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        // Writes the high nibble first, so the byte 0xAB gives "ab".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::vector<unsigned char> Unhex(const std::string& hex)
{
    std::vector<unsigned char> out;
    // Reads two digits at a time, and an odd trailing digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

}  // namespace

TEST(OpenSslTest, Md5KnownAnswer)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ASSERT_EQ(1, EVP_Digest("abc", 3, digest, &size, EVP_md5(), nullptr));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(digest, size));
}

// The first block of the AES-128-CBC example in NIST SP 800-38A, F.2.1.
TEST(OpenSslTest, Aes128CbcKnownAnswer)
{
    const auto key = Unhex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = Unhex("000102030405060708090a0b0c0d0e0f");
    const auto plain = Unhex("6bc1bee22e409f96e93d7e117393172a");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ASSERT_NE(nullptr, ctx);
    ASSERT_EQ(1, EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data()));
    // Padding is off because the input is exactly one block. The output is then that single block,
    // and EncryptFinal adds zero bytes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    unsigned char out[32];
    int size = 0;
    ASSERT_EQ(1, EVP_EncryptUpdate(ctx, out, &size, plain.data(), static_cast<int>(plain.size())));
    int tail = 0;
    ASSERT_EQ(1, EVP_EncryptFinal_ex(ctx, out + size, &tail));
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_EQ("7649abac8119b246cee98e9b12e9197d", Hex(out, size + tail));
}
