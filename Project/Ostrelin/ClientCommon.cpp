/*
 * Gives the client its paths: the running executable's path and folder, and the user's local
 * application-data folder. It also removes a leftover unpacking library from that folder. Each
 * path comes from the system, and an empty string stands for failure.
 */
#include "ClientCommon.h"

#include "Logger.h"
#include "ModulePath.h"

#include <windows.h>
#include <shlobj.h>

std::wstring GetModulePath()
{
    return ModuleFilePath();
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
    // SHGetSpecialFolderPathW can end the folder in a backslash, so it is dropped and callers can
    // append "\\name" without doubling it.
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

void DeleteStaleUnpackLibrary(const std::wstring& localAppData)
{
    if (localAppData.empty()) {
        VEMO_LOG(0, L"the local application-data folder is unknown: no stale 7z.dll is looked for");
        return;
    }
    // The result is not checked, so a file that is absent or locked is simply left.
    DeleteFileW((localAppData + L"\\7z.dll").c_str());
}

void EnsureTrailingSlash(std::wstring& path)
{
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
}
