// The statistics service's boot-up request: which fields it carries and in what order.
#pragma once

#include <cstdint>
#include <string>

struct BootupFields {
    std::wstring uid;  // the machine identifier
    std::wstring um;   // the enciphered MAC address
    std::wstring channel;
    std::wstring version;
    std::wstring osVersion;  // digits and dots
    int32_t time = 0;        // seconds since 1970, UTC
    int32_t startType = 0;   // 1 when the client was started with arguments
    int32_t gameId = 0;
    std::wstring signature;
};

// The request's query: twelve "key=value" fields joined with "&", every value percent-encoded.
std::wstring BootupQuery(const BootupFields& fields);

// The request's address on the statistics host ("name" or "name:port").
std::wstring BootupUrl(const std::wstring& host, const BootupFields& fields);
