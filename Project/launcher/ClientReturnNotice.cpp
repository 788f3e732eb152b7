/*
 * Hands control back when the game ends: the loader program is started with the return argument,
 * then the game-centre window gets an empty copy-data message. Each step only logs its own
 * failure, so the other step still runs.
 */
#include "ClientReturnNotice.h"

#include "DebugLog.h"

#include <shellapi.h>

namespace {

void StartLoader(const std::wstring& loaderPath)
{
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", loaderPath.c_str(), kClientReturnArgument, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports failure as a value of 32 or less, which is logged with the path.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        DebugLog(L"vemoqz_main.exe cannot be started: " + loaderPath + L", " +
                 std::to_wstring(reinterpret_cast<INT_PTR>(result)));
}

void TellGameCentre(HWND gameCentre)
{
    if (!gameCentre || !IsWindow(gameCentre)) {
        DebugLog("no game-centre window to tell");
        return;
    }
    char empty[] = "";
    COPYDATASTRUCT cds = {};
    cds.dwData = 1;
    cds.cbData = 0;
    cds.lpData = empty;
    DWORD_PTR answer = 0;
    // The timed send limits a hung window to kCopyDataTimeoutMs of this thread's time.
    if (!SendMessageTimeoutW(gameCentre, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             kCopyDataTimeoutMs, &answer))
        DebugLog("the game-centre window did not take the copy-data message: " + std::to_string(GetLastError()));
}

}  // namespace

void SendClientReturnNotice(const std::wstring& loaderPath, HWND gameCentre)
{
    StartLoader(loaderPath);
    DebugLog("::SendMessageA(mParentWnd, WM_COPYDATA, (WPARAM)(HWND)0, (LPARAM)&cds);");
    TellGameCentre(gameCentre);
}
