/*
 * Reads a file's version resource and formats its fixed version block as four decimal parts.
 */
#include "FileVersionString.h"

#include "TextConvert.h"

#include <windows.h>

#include <vector>

std::wstring FormatFileVersion(uint32_t mostSignificant, uint32_t leastSignificant)
{
    return FormatWide(L"%d.%d.%d.%d", HIWORD(mostSignificant), LOWORD(mostSignificant), HIWORD(leastSignificant),
                      LOWORD(leastSignificant));
}

std::wstring GetFileVersionString(const std::wstring& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<unsigned char> data(size + 1);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    // The query "\" names the fixed info block. A missing block, or one shorter than
    // VS_FIXEDFILEINFO, yields the empty result.
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info ||
        infoSize < sizeof(VS_FIXEDFILEINFO))
        return {};
    return FormatFileVersion(info->dwFileVersionMS, info->dwFileVersionLS);
}
