#include "CpuId.h"

#include "TextConvert.h"

#include <intrin.h>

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
    // The instruction itself (the compiler's intrinsic, the same call under MSVC and mingw-w64), not
    // a checked wrapper, so that processors reporting leaf 3 beyond their highest leaf give the same
    // identifier as they always have. Registers: EAX, EBX, ECX, EDX.
    int leaf1[4] = {};
    int leaf3[4] = {};
    __cpuid(leaf1, 1);
    __cpuid(leaf3, 3);
    return FormatCpuId(static_cast<uint32_t>(leaf1[3]), static_cast<uint32_t>(leaf1[0]),
                       static_cast<uint32_t>(leaf3[3]), static_cast<uint32_t>(leaf3[2]));
}
