#include "CopyDataNotice.h"

#include <cstdlib>

HWND WindowFromDecimal(const std::wstring& text)
{
    // Window handles carry 32 significant bits, sign-extended on 64-bit systems.
    return reinterpret_cast<HWND>(static_cast<intptr_t>(_wtoi(text.c_str())));
}

bool IsSingleWindow(HWND window)
{
    // The system broadcasts to HWND_TOPMOST (-1) as it does to HWND_BROADCAST.
    return window && window != HWND_BROADCAST && window != HWND_TOPMOST && IsWindow(window);
}

bool SendCopyDataNotice(HWND target, UINT timeoutMs)
{
    if (!IsSingleWindow(target))
        return false;
    CopyDataNoticeRecord record;
    COPYDATASTRUCT data{};
    data.dwData = kCopyDataNoticeKind;
    data.cbData = sizeof record;
    data.lpData = &record;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               timeoutMs, &result) != 0;
}
