// The operating system's version, read from the system library rather than from the version API,
// which reports a compatibility version to programs without a matching manifest.
#pragma once

#include <cstdint>
#include <string>

// "major.minor.build.revision" of "kernel32.dll"; empty when it cannot be read.
std::wstring GetOsVersion();

// The four parts packed in a fixed file version's two 32-bit halves.
std::wstring FormatFileVersion(uint32_t mostSignificant, uint32_t leastSignificant);
