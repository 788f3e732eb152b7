#pragma once
#include <cstdint>
#include <string>

// The request's time stamp: seconds since 1970 (UTC) followed by the local clock's milliseconds,
// without leading zeros.
std::string MakeTimestamp();
std::string FormatTimestamp(int64_t seconds, unsigned milliseconds);
