#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What the launcher reads from its command line: elements "--key=value", values in the OEM code page.
struct LauncherOptions {
    HWND parentWnd = nullptr;  // "winid": told through WM_COPYDATA when the game ends
    std::string token;         // "token": the player's token, never written out
    std::string source;        // "source"
    std::string serverId;      // "serverid" or "sid"
    std::string qzext;         // "qzext"
    bool hasArgs = false;      // at least one element besides the program path
};

// The process command line split by the system's rule, the program path first.
std::vector<std::wstring> SplitProcessCommandLine();

// Reads the elements, the program path first, and writes what it read to the debugger output
// with the token masked.
LauncherOptions ReadLauncherCommandLine(const std::vector<std::wstring>& elements);
