/*
 * Builds request time stamps by appending milliseconds to Unix seconds as decimal text.
 */
#include "PcTimestamp.h"

#include <windows.h>

#include <ctime>

std::string MakeTimestamp()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    return FormatTimestamp(static_cast<int64_t>(_time64(nullptr)), local.wMilliseconds);
}

std::string FormatTimestamp(int64_t seconds, unsigned milliseconds)
{
    // Seconds 1000 and 42 ms give "100042"; milliseconds are not zero-padded.
    return std::to_string(seconds) + std::to_string(milliseconds);
}
