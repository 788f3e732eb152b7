// AES-CBC whose ciphertext travels as hex text, with the all-zero IV and PKCS#7 padding that the
// statistics service expects. The key length picks AES-128, -192 or -256.
#pragma once

#include <string>

// Uppercase hex of the ciphertext; empty when the key is not 16, 24 or 32 bytes long.
std::string AesEncryptHex(const std::string& key, const std::string& plaintext);

// The plaintext up to its first zero byte: the values carried this way are texts. Empty when the
// key length is wrong, the hex is damaged or the padding does not check out.
std::string AesDecryptHex(const std::string& key, const std::string& hex);
