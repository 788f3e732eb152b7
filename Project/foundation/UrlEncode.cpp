/*
 * Percent-encodes a byte string one byte at a time, keeping only the unreserved characters.
 */
#include "UrlEncode.h"

#include "HexText.h"

namespace {

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(const std::string& utf8)
{
    std::string encoded;
    for (const char c : utf8)
        encoded += IsUnreserved(c) ? std::string(1, c) : "%" + BytesToHex(std::string(1, c));
    return encoded;
}
