#include "BrisquetLauncherPalvo.h"

#include <windows.h>

void BrisquetLauncherPalvo::ExitGame()
{
    mRunning = false;
    // Closing the window and the game's exit may arrive on two threads at once: one of them ends
    // the launcher, the other waits for that. The hand-back to the classic loader joins here.
    if (mExitStarted.exchange(true))
        for (;;)
            Sleep(INFINITE);
    // At once: worker threads may be in the middle of a transfer or an unpack.
    TerminateProcess(GetCurrentProcess(), 0);
    for (;;)
        Sleep(INFINITE);
}
