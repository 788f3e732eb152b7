// The watch that makes sure no copy of the game launcher runs before the loader goes on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The executable file names the watch stops. Fixed: nothing outside the program adds to it.
const std::vector<std::wstring>& GeneralProcessList();

// True when a listed program runs in the current user's session.
bool GeneralProcessExist();

// Stops the first running process of each listed name, falling back to "taskkill" for one that
// cannot be stopped directly.
void KillGeneralProcess();

// The fallback's command line: `program` (the system's taskkill) stopping the programs called `name`
// in the session `session` only, never another user's.
std::wstring TaskkillCommandLine(const std::wstring& program, const std::wstring& name, DWORD session);

// Looks once a second, stopping what it finds, for at most 30 passes, then sets `startEvent`.
// Blocks the calling thread throughout.
void RunProcessWatch(HANDLE startEvent);
