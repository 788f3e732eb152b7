/*
 * Hashes bytes with OpenSSL's EVP MD5 and renders the 16-byte digest as 32 hex digits; the wide
 * form converts through the ANSI code page both ways.
 */
#include "Md5Hex.h"

#include "HexText.h"
#include "TextConvert.h"

#include <openssl/evp.h>

std::string Md5HexUpper(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failing EVP_Digest yields an empty string, not a digest.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    return BytesToHex(std::string(reinterpret_cast<const char*>(digest), size));
}

std::wstring Md5HexOfWide(const std::wstring& text)
{
    return AnsiToWide(Md5HexUpper(WideToAnsi(text)));
}
