// Hexadecimal text of binary data: digests and ciphertexts travel this way.
#pragma once

#include <string>

// Two uppercase digits per byte, high half first.
std::string BytesToHex(const std::string& bytes);

// Either case is accepted. Odd-length text or a character that is not a hex digit gives the
// empty result, so a damaged value can never decode to some other one.
std::string HexToBytes(const std::string& hex);
