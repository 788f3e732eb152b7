// Base64 text of binary data, for values that travel inside command lines.
#pragma once

#include <string>

// The standard alphabet with "=" padding and no line breaks; empty for empty input.
std::string Base64Encode(const std::string& bytes);
