// A module with nothing in it: the module-path test loads a copy of it from a folder deeper than
// MAX_PATH.
#include <windows.h>

extern "C" __declspec(dllexport) int ModulePathProbe()
{
    return 1;
}
