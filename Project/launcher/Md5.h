#pragma once
#include <string>

// The MD5 digest of the text's bytes up to its first NUL, as 32 lower-case hexadecimal digits.
std::string Md5HexLower(const std::string& text);
