/*
 * Runs OpenSSL's EVP AES-CBC in one update-and-final pass, with the ciphertext carried as hex.
 * Encryption turns the cipher's bytes into uppercase hex; decryption parses the hex before
 * deciphering. Both directions share RunCipher, which picks the cipher from the key length and
 * fills its output only when every step succeeds.
 */
#include "AesCbcHex.h"

#include "HexText.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

const EVP_CIPHER* CipherForKey(const std::string& key)
{
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
    }
}

// One pass of the cipher in either direction; false when OpenSSL refuses any step, bad
// padding on decryption included.
bool RunCipher(const std::string& key, const std::string& input, bool encrypt, std::string& output)
{
    const EVP_CIPHER* cipher = CipherForKey(key);
    // The limit keeps the input size plus a padding block within the int that EVP_CipherUpdate
    // takes.
    if (!cipher || input.size() > static_cast<size_t>(INT_MAX - EVP_MAX_BLOCK_LENGTH))
        return false;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, iv, encrypt ? 1 : 0) != 1)
        return false;
    // The buffer has room for the input plus padding. Encrypting 16 bytes yields 32, a full
    // padding block added, which fits easily within the input size plus two blocks.
    std::vector<unsigned char> buffer(input.size() + 2 * EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), buffer.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), buffer.data() + written, &tail) != 1)
        return false;
    output.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written + tail));
    return true;
}

}  // namespace

std::string AesEncryptHex(const std::string& key, const std::string& plaintext)
{
    std::string ciphertext;
    if (!RunCipher(key, plaintext, true, ciphertext))
        return {};
    return BytesToHex(ciphertext);
}

std::string AesDecryptHex(const std::string& key, const std::string& hex)
{
    std::string plaintext;
    if (!RunCipher(key, HexToBytes(hex), false, plaintext))
        return {};
    // Cuts at the first zero byte, so a plaintext of "ab", a zero byte and then "cd" comes back as
    // "ab".
    return plaintext.substr(0, plaintext.find('\0'));
}
