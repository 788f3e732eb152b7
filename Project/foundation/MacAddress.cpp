/*
 * Picks a stable wired adapter's MAC address. ListAdapters reads the system adapter list,
 * ChooseMacAddress filters it by type, address and bus through the registry reader, and
 * GetMacAddress keeps the first non-empty result for the process. An empty result is not kept, so
 * a later call looks again.
 */
#include "MacAddress.h"

#include "HexText.h"
#include "KeptOnSuccess.h"
#include "TextConvert.h"

#include <windows.h>
#include <iphlpapi.h>

#include <cctype>
#include <map>

namespace {

const unsigned kEthernetType = 6;

bool IsPciOrUsb(const std::string& pnpInstanceId)
{
    // Only the first three characters, uppercased, decide: "pci\VEN_..." and "USB\..." qualify,
    // while "ROOT\..." and "SWD\..." do not.
    std::string bus = pnpInstanceId.substr(0, 3);
    for (char& c : bus)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return bus == "PCI" || bus == "USB";
}

std::optional<std::string> ReadPnpInstanceId(const std::string& adapterName)
{
    const std::string key = "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\" +
                            adapterName + "\\Connection";
    char value[260] = {};
    DWORD size = sizeof value;
    // The read fails when the value with its terminator exceeds 260 bytes or is not a string, and
    // the adapter then does not qualify.
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "PnPInstanceId", RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::string(value);
}

std::vector<NetworkAdapter> ListAdapters()
{
    // The first call has room for one entry. On ERROR_BUFFER_OVERFLOW the API stores the needed
    // size in size and the second call uses it; any other failure yields an empty list.
    ULONG size = sizeof(IP_ADAPTER_INFO);
    std::vector<unsigned char> buffer(size);
    ULONG result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    std::vector<NetworkAdapter> adapters;
    if (result != ERROR_SUCCESS)
        return adapters;
    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()); info; info = info->Next) {
        // AddressLength is clamped to the Address array's size so the copy stays within the array.
        const size_t length =
            info->AddressLength < MAX_ADAPTER_ADDRESS_LENGTH ? info->AddressLength : MAX_ADAPTER_ADDRESS_LENGTH;
        adapters.push_back(
            {info->AdapterName, info->Type, std::string(reinterpret_cast<const char*>(info->Address), length)});
    }
    return adapters;
}

}  // namespace

std::wstring ChooseMacAddress(const std::vector<NetworkAdapter>& adapters, const PnpInstanceIdReader& readPnpInstanceId)
{
    std::map<std::string, std::string> qualifying;
    for (const NetworkAdapter& adapter : adapters) {
        if (adapter.type != kEthernetType)
            continue;
        const std::string text = BytesToHex(adapter.address);
        // Addresses whose hex text begins with twelve zeros, such as an all-zero six-byte address,
        // are skipped.
        if (text.rfind("000000000000", 0) == 0)
            continue;
        const std::optional<std::string> pnpInstanceId = readPnpInstanceId(adapter.name);
        if (pnpInstanceId && IsPciOrUsb(*pnpInstanceId))
            qualifying.emplace(adapter.name, text);
    }
    // std::map orders by name, so begin() holds the smallest name; if a name repeats, emplace
    // keeps its first address.
    return qualifying.empty() ? std::wstring() : AnsiToWide(qualifying.begin()->second);
}

std::wstring GetMacAddress()
{
    // L"" is the failure value, so an empty choice is returned but not kept.
    static KeptOnSuccess kept(L"");
    return kept.Get([] { return ChooseMacAddress(ListAdapters(), ReadPnpInstanceId); });
}
