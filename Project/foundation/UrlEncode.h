// Values put into an address are encoded so that none can end its field or add another.
#pragma once

#include <string>

// RFC 3986 query-component encoding of UTF-8 bytes: letters, digits and "-._~" stay, every other
// byte becomes "%" and two uppercase hex digits.
std::string PercentEncode(const std::string& utf8);
