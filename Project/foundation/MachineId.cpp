/*
 * Derives the machine identifier from the CPU, MAC and system UUID texts and keeps the first
 * result other than "error" for the process.
 */
#include "MachineId.h"

#include "CpuId.h"
#include "KeptOnSuccess.h"
#include "MacAddress.h"
#include "Md5Hex.h"
#include "SystemUuid.h"

namespace {

const wchar_t kFailure[] = L"error";

bool HoldsPlaceholder(const std::wstring& text)
{
    for (const wchar_t* placeholder : {L"O.E.M", L"System", L"None"}) {
        // The placeholder search runs on the joined text, so a match in any part, even in the MAC,
        // falls back to the MAC alone.
        if (text.find(placeholder) != std::wstring::npos)
            return true;
    }
    return false;
}

}  // namespace

std::wstring MachineIdFromParts(const std::wstring& uuid, const std::wstring& mac, const std::wstring& cpu)
{
    std::wstring text = uuid + L"&" + mac + L"&" + cpu;
    if (HoldsPlaceholder(text))
        text = mac;
    // Only an empty MAC after the fallback gives "error"; three empty parts join to "&&", which is
    // hashed.
    return text.empty() ? kFailure : Md5HexOfWide(text);
}

std::wstring GetMachineId()
{
    static KeptOnSuccess kept(kFailure);
    return kept.Get([] {
        const std::wstring cpu = GetCpuIdString();
        const std::wstring mac = GetMacAddress();
        const std::wstring uuid = GetSystemUuid();
        return MachineIdFromParts(uuid, mac, cpu);
    });
}
