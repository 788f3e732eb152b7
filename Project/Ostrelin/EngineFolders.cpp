/*
 * Derives the browser engine's cache and user-data folders from the temporary folder, or from the
 * local application-data folder when no usable temporary folder exists, and hands both paths out
 * as UTF-8.
 */
#include "EngineFolders.h"

#include "ClientCommon.h"

#include <windows.h>

namespace {

const size_t kTempTailLength = 5;  // "Temp\"
const DWORD kTempPathLimit = 255;

std::wstring BaseFolder(const std::wstring& tempPath, const std::wstring& localAppDataDir)
{
    if (tempPath.size() > kTempTailLength)
        return tempPath.substr(0, tempPath.size() - kTempTailLength);
    std::wstring base = localAppDataDir;
    EnsureTrailingSlash(base);
    return base;
}

}  // namespace

EngineFolders EngineFoldersFor(const std::wstring& tempPath, const std::wstring& localAppDataDir)
{
    const std::wstring base = BaseFolder(tempPath, localAppDataDir);
    if (base.empty())
        return EngineFolders();
    const std::wstring cache = base + L"vemoqz\\cache\\vemoqz";
    return EngineFolders{WideToUtf8(cache), WideToUtf8(cache + L"\\userdata")};
}

EngineFolders QueryEngineFolders()
{
    wchar_t temp[kTempPathLimit + 1] = {};
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so 0 or a length at the limit counts as no temporary folder.
    const DWORD length = GetTempPathW(kTempPathLimit, temp);
    const std::wstring tempPath = length > 0 && length < kTempPathLimit ? std::wstring(temp, length) : std::wstring();
    return EngineFoldersFor(tempPath, tempPath.size() > kTempTailLength ? std::wstring() : GetLocalAppDataDir());
}
