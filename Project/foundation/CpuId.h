// The processor's identification, one input of the machine identifier.
#pragma once

#include <cstdint>
#include <string>

// Uppercase hex, 8 digits per non-zero register: leaf 1's EDX and EAX, then leaf 3's EDX and ECX.
std::wstring GetCpuIdString();

// The text for those four registers in that order; a zero register adds nothing.
std::wstring FormatCpuId(uint32_t leaf1Edx, uint32_t leaf1Eax, uint32_t leaf3Edx, uint32_t leaf3Ecx);
