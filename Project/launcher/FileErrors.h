#pragma once
#include <windows.h>

// Windows errors of a write or a move that are no fault of the package: fetching it again would not help.

// The disk has no room left.
bool IsDiskFullError(DWORD error);

// Another program holds the file (the game still runs, a scanner reads it).
bool IsFileInUseError(DWORD error);
