/*
 * Reads a program's fixed version resource and formats it as four dotted numbers; each failure on
 * the way returns an empty string.
 */
#include "FileVersion.h"

#include <windows.h>

#include <cstdio>
#include <vector>

std::string GetFileVersion(const char* path)
{
    wchar_t widePath[MAX_PATH] = {};
    // A path that cannot be widened into MAX_PATH characters is cleared, so the function returns
    // empty.
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0)
        widePath[0] = L'\0';
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || widePath[0] == L'\0')
        return {};

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(widePath, &ignored);
    if (size == 0)
        return {};
    std::vector<BYTE> info(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!GetFileVersionInfoW(widePath, 0, size, info.data()) ||
        !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed)
        return {};

    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                  HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    return text;
}
