#include "OsVersion.h"

#include "TextConvert.h"

#include <windows.h>

#include <vector>

std::wstring FormatFileVersion(uint32_t mostSignificant, uint32_t leastSignificant)
{
    return FormatWide(L"%d.%d.%d.%d", HIWORD(mostSignificant), LOWORD(mostSignificant), HIWORD(leastSignificant),
                      LOWORD(leastSignificant));
}

std::wstring GetOsVersion()
{
    const wchar_t* const library = L"kernel32.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(library, &ignored);
    if (size == 0)
        return {};
    std::vector<unsigned char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!GetFileVersionInfoW(library, 0, size, data.data())
        || !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info
        || infoSize < sizeof(VS_FIXEDFILEINFO))
        return {};
    return FormatFileVersion(info->dwFileVersionMS, info->dwFileVersionLS);
}
