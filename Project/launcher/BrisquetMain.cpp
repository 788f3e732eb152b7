/*
 * Windows entry point; the process exit code is whatever RunLauncher returns.
 */
#include "LauncherProgram.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunLauncher(instance);
}
