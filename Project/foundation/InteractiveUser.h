// Who sits at the desktop, also when the program runs elevated under another account.
#pragma once

#include <string>

// The string form of the desktop shell's user's security identifier ("S-1-5-21-..."), or of the
// program's own user when no shell can be opened; empty on failure.
std::wstring GetInteractiveUserSid();
