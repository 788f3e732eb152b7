// Finding and stopping running programs by their executable file name.
#pragma once

#include <windows.h>

#include <string>

// The id of the first process of the current user's session whose executable file name is exactly
// `name` (case-sensitive), or -1. Processes of other sessions are never returned, so nothing the
// loader does through this reaches another user's programs.
int GetProcessIdByName(const std::wstring& name);

// Ends the process `processId` with exit code 0 when it is still the program a look found: its
// executable file name is `name` and it started before `lookedAt` (the system time before the look),
// since the number may have passed to another program after the look. True when the program found no
// longer runs: ended now, or gone before (its number then is another program's, which is left alone).
// When the process cannot be opened, the debug privilege is enabled for this one attempt and given back
// afterwards.
bool KillProcess(int processId, const std::wstring& name, const FILETIME& lookedAt);
