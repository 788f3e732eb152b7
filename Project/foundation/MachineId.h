// A stable identifier of the machine, sent with the statistics and with the browser's requests.
#pragma once

#include <string>

// 32 uppercase hex digits, or "error" when there is nothing to identify the machine by. Kept for
// the process once computed; "error" is not kept.
std::wstring GetMachineId();

// The identifier of the three parts: the MD5 of "uuid&mac&cpu", or of the MAC alone when the
// joined text holds a maker's placeholder ("O.E.M", "System", "None"), which many machines share.
std::wstring MachineIdFromParts(const std::wstring& uuid, const std::wstring& mac, const std::wstring& cpu);
