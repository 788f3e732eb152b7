// The launcher program with one addition for the tests: its worker stops as it enters the game's start,
// sets the event named by VEMO_TEST_HOLD_EVENT and goes on once the event named by
// VEMO_TEST_RELEASE_EVENT is set, so a test makes the game's start meet the player's close.
#include "BrisquetLauncherPalvo.h"
#include "LauncherProgram.h"

#include <windows.h>

#include <string>

namespace {

// Bounded, so a test that never releases it leaves no launcher behind for good.
const DWORD kLongestHoldMs = 120000;

HANDLE OpenNamedEvent(const wchar_t* variable)
{
    wchar_t name[256] = {};
    const DWORD length = GetEnvironmentVariableW(variable, name, 256);
    if (length == 0 || length >= 256)
        return nullptr;
    return OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunLauncher(instance, [](BrisquetLauncherPalvo& window) {
        window.m_beforeGameStart = [] {
            const HANDLE held = OpenNamedEvent(L"VEMO_TEST_HOLD_EVENT");
            const HANDLE release = OpenNamedEvent(L"VEMO_TEST_RELEASE_EVENT");
            if (held)
                SetEvent(held);
            if (release)
                WaitForSingleObject(release, kLongestHoldMs);
            for (HANDLE handle : {held, release})
                if (handle)
                    CloseHandle(handle);
        };
    });
}
