// The fixed file version of a program or library, as the version resource states it.
#pragma once

#include <cstdint>
#include <string>

// "major.minor.build.revision" in decimal; empty when the file or its version resource is missing.
std::wstring GetFileVersionString(const std::wstring& path);

// The four parts packed in a fixed file version's two 32-bit halves.
std::wstring FormatFileVersion(uint32_t mostSignificant, uint32_t leastSignificant);
