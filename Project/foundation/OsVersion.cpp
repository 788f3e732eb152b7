/*
 * Takes the OS version from kernel32.dll's file version resource.
 */
#include "OsVersion.h"

std::wstring GetOsVersion()
{
    return GetFileVersionString(L"kernel32.dll");
}
