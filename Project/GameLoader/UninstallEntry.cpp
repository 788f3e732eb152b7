#include "UninstallEntry.h"

#include "LoaderCommon.h"
#include "OwnedRegKey.h"

#include <windows.h>

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// At most 259 characters and their terminator fit; a longer value counts as missing. A value
// stored without its terminator is cut at the buffer's end, never read past it.
std::wstring ReadEntryValue(const std::wstring& keyName, const wchar_t* valueName)
{
    OwnedRegKey key;
    if (key.Open(HKEY_CURRENT_USER, (kUninstallKey + keyName).c_str(), KEY_READ) != ERROR_SUCCESS)
        return std::wstring();
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    const LONG read = RegQueryValueExW(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    if (read != ERROR_SUCCESS)
        return std::wstring();
    size_t length = 0;
    while (length < MAX_PATH && buffer[length] != L'\0')
        ++length;
    return std::wstring(buffer, length);
}

}  // namespace

std::wstring GetInstallDir(const std::wstring& keyName)
{
    std::wstring folder = ReadEntryValue(keyName, L"DisplayIcon");
    ReplaceAll(folder, L"/", L"\\");
    const size_t last = folder.rfind(L'\\');
    if (last != std::wstring::npos)
        folder.erase(last + 1);
    return folder;
}

std::wstring GetFileParam(const std::wstring& keyName)
{
    return ReadEntryValue(keyName, L"FileParam");
}
