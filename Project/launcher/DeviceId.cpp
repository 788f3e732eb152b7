/*
 * Produces a per-user device identifier. GetDeviceId reads the "uuid" key from data.cof in the
 * per-user folder. When that key is absent, a new GUID is formatted, the folder is created and the
 * value is stored there, so later starts read the same text. When the folder itself cannot be
 * found, each call makes a fresh identifier.
 */
#include "DeviceId.h"

#include "ComApartment.h"
#include "ConfigFile.h"
#include "CreateDirectories.h"
#include "DebugLog.h"
#include "TextHelpers.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <iostream>

namespace {

std::string NewDeviceId()
{
    const ComApartment com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) {
        std::cerr << "Failed to create UUID." << std::endl;
        return {};
    }
    return FormatDeviceId(guid);
}

}  // namespace

std::string FormatDeviceId(const GUID& guid)
{
    char text[40];
    // Data1 0x1A2B3C4D prints as "1A2B3C4D", and the eight Data4 bytes fill the last two groups,
    // two and six bytes. The result is 36 characters, which fits the 40-byte buffer.
    std::snprintf(text, sizeof text, "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::string GetDeviceDataDir(HWND owner)
{
    wchar_t folder[MAX_PATH] = {};
    // Without the user's folder there is no place for the identifier; never the drive's root.
    if (FAILED(SHGetFolderPathW(owner, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0]) {
        DebugLog("the local application-data folder cannot be found");
        return {};
    }
    std::wstring path = std::wstring(folder) + L"\\VEMO_QZ";
    // The path is clipped to MAX_PATH - 1 characters so that, with its terminator, it fits a
    // MAX_PATH buffer.
    if (path.size() > MAX_PATH - 1)
        path.resize(MAX_PATH - 1);
    DebugLog(path);
    return WideToAnsi(path.c_str());
}

std::string GetDeviceId(HWND owner)
{
    const std::string folder = GetDeviceDataDir(owner);
    if (folder.empty())
        return NewDeviceId();
    std::string id = GetConfig("uuid", folder);
    // Both a missing file and a missing key read as empty. The backslash appended for
    // CreateDirectories makes it create VEMO_QZ itself rather than take it for a file name.
    if (id.empty()) {
        id = NewDeviceId();
        // Without its folder the identifier could not be kept and would change at every start.
        if (const int result = CreateDirectories(folder + "\\"))
            DebugLog("the device folder cannot be made: " + std::to_string(result));
        SetConfig("uuid", id, folder);
    }
    return id;
}
