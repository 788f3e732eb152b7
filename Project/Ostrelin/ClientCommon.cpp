#include "ClientCommon.h"

#include <windows.h>
#include <shlobj.h>

std::wstring GetModulePath()
{
    // Grows past MAX_PATH, so a client installed in a deep folder still finds its loader.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

std::wstring FolderOfPath(const std::wstring& path)
{
    const size_t cut = path.rfind(L'\\');
    return cut == std::wstring::npos ? path : path.substr(0, cut);
}

std::wstring GetModuleDir()
{
    return FolderOfPath(GetModulePath());
}

std::wstring GetLocalAppDataDir()
{
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_LOCAL_APPDATA, FALSE))
        return std::wstring();
    std::wstring path(folder);
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

void EnsureTrailingSlash(std::wstring& path)
{
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
}
