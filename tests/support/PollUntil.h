// PollUntil: waits for a state of another process that no handle signals (a file written, a
// window shown), looking again every 50 ms. Input arriving for this thread ends a pause early, so a
// test that owns windows notices its own messages without waiting out the pause.
#pragma once

#include <windows.h>

#include <algorithm>

template <typename Done>
bool PollUntil(Done done, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 50)),
                                  QS_ALLINPUT);
    }
    return true;
}
