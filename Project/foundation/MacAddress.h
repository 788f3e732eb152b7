// The MAC address of the machine's wired network adapter, one input of the machine identifier.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Uppercase hex digits without separators (12 for a six-byte address); empty when no adapter
// qualifies. Kept for the process once found.
std::wstring GetMacAddress();

// One entry of the system's adapter list.
struct NetworkAdapter {
    std::string name;   // the adapter's GUID text, which names its registry key
    unsigned type = 0;  // 6 is Ethernet
    std::string address;
};

// The device path the adapter was enumerated under ("PCI\...", "USB\...", "ROOT\..."), or nothing
// when it cannot be read.
using PnpInstanceIdReader = std::function<std::optional<std::string>(const std::string& adapterName)>;

// The address text of the adapter that identifies the machine: wired (Ethernet) adapters on a PCI
// or USB bus only, so virtual, wireless and removable software adapters never change the identity;
// of these, the one whose name sorts first, so the choice does not depend on the list's order.
std::wstring ChooseMacAddress(const std::vector<NetworkAdapter>& adapters,
                              const PnpInstanceIdReader& readPnpInstanceId);
