// MD5 digests as text: the machine identifier and the signatures are written this way.
#pragma once

#include <string>

// 32 uppercase hex digits of the digest of the bytes as they are.
std::string Md5HexUpper(const std::string& bytes);

// The digest of the text's bytes in the system ANSI code page, as 32 uppercase hex digits.
std::wstring Md5HexOfWide(const std::wstring& text);
