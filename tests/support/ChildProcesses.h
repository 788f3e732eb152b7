// The processes a program started: a test that must know how often something was started waits
// until every child of that name has ended, so each has left its record.
#pragma once

#include "PollUntil.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

// True when a process of the file name `name` (letter case aside) whose parent is `parent` runs.
inline bool ChildRuns(DWORD parent, const wchar_t* name)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        found = entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, name) == 0;
    CloseHandle(snapshot);
    return found;
}

// Waits up to `milliseconds` until no child of `parent` named `name` runs; false when one still does.
inline bool ChildrenEnded(DWORD parent, const wchar_t* name, DWORD milliseconds)
{
    return PollUntil([&] { return !ChildRuns(parent, name); }, milliseconds);
}
