#include "CpuId.h"

#include "TextConvert.h"

#include <cpuid.h>

#include <cstdio>

std::wstring FormatCpuId(uint32_t leaf1Edx, uint32_t leaf1Eax, uint32_t leaf3Edx, uint32_t leaf3Ecx)
{
    std::string text;
    for (const uint32_t value : {leaf1Edx, leaf1Eax, leaf3Edx, leaf3Ecx}) {
        if (value == 0)
            continue;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
        text += digits;
    }
    return AnsiToWide(text);
}

std::wstring GetCpuIdString()
{
    // The instruction itself, not the checked wrapper, so that processors reporting leaf 3 beyond
    // their highest leaf give the same identifier as they always have.
    unsigned eax1 = 0, ebx1 = 0, ecx1 = 0, edx1 = 0;
    unsigned eax3 = 0, ebx3 = 0, ecx3 = 0, edx3 = 0;
    __cpuid(1, eax1, ebx1, ecx1, edx1);
    __cpuid(3, eax3, ebx3, ecx3, edx3);
    return FormatCpuId(edx1, eax1, edx3, ecx3);
}
