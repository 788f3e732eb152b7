#include "FileTests.h"

#include <windows.h>

bool DirectoryExists(const std::wstring& path)
{
    if (path.empty())
        return false;
    std::wstring probe = path;
    // Without its last backslash "D:\" becomes "D:", the drive's current directory, which exists
    // exactly when the drive does.
    if (probe.back() == L'\\')
        probe.pop_back();
    const DWORD attributes = GetFileAttributesW(probe.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::wstring& path)
{
    // The search below would take "*" or "?" as a pattern and report any match.
    if (path.empty() || path.find_first_of(L"*?") != std::wstring::npos)
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
