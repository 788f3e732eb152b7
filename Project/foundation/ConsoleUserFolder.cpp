/*
 * Finds the Documents folder of whoever holds the console session. It asks for that session's user
 * token and resolves the folder with it.
 */
#include "ConsoleUserFolder.h"

#include "OwnedHandle.h"
#include "TextConvert.h"

#include <windows.h>
#include <shlobj.h>
#include <wtsapi32.h>

std::optional<std::string> ConsoleUserDocumentsFolder()
{
    const DWORD session = WTSGetActiveConsoleSessionId();
    // This value means no session is attached to the console.
    if (session == 0xFFFFFFFF)
        return std::nullopt;
    OwnedHandle token;
    if (!WTSQueryUserToken(session, token.Receive()))
        return std::nullopt;
    wchar_t folder[MAX_PATH] = {};
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_PERSONAL, token.get(), SHGFP_TYPE_CURRENT, folder);
    if (FAILED(result))
        return std::string();
    return WideToMultiByte(folder, CP_THREAD_ACP) + "\\";
}
