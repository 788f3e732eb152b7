#include "ConsoleUserFolder.h"

#include "TextConvert.h"

#include <windows.h>
#include <shlobj.h>
#include <wtsapi32.h>

std::optional<std::string> ConsoleUserDocumentsFolder()
{
    const DWORD session = WTSGetActiveConsoleSessionId();
    if (session == 0xFFFFFFFF)
        return std::nullopt;
    HANDLE token = nullptr;
    if (!WTSQueryUserToken(session, &token))
        return std::nullopt;
    wchar_t folder[MAX_PATH] = {};
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_PERSONAL, token, SHGFP_TYPE_CURRENT, folder);
    CloseHandle(token);
    if (FAILED(result))
        return std::string();
    return WideToMultiByte(folder, CP_THREAD_ACP) + "\\";
}
