// MD5 digests as text: the machine identifier and the signatures are written this way.
#pragma once

#include <string>

// 32 uppercase hex digits of the digest of the bytes as they are.
std::string Md5HexUpper(const std::string& bytes);
