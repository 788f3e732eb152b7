// Finding and stopping running programs by their executable file name.
#pragma once

#include <string>

// The id of the first process of the current user's session whose executable file name is exactly
// `name` (case-sensitive), or -1. Processes of other sessions are never returned, so nothing the
// loader does through this reaches another user's programs.
int GetProcessIdByName(const std::wstring& name);

// Ends the process with exit code 0. When it cannot be opened, the debug privilege is enabled for
// this one attempt and given back afterwards.
bool KillProcess(int processId);
