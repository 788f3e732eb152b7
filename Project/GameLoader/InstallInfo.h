// What the loader leaves on the system once the game is installed: its entry in the current user's
// list of installed programs and a desktop shortcut.
#pragma once

#include <string>

struct InstallInfo {
    std::wstring installDir;  // without a trailing backslash
    std::wstring shortName;   // the entry's key name, e.g. "vemoqz"
    std::wstring gameTitle;   // the entry's display name and the shortcut's name
    std::wstring source;      // the command's "source": "QZ" gets no shortcut
};

// The shortcut "<desktop>\<gameTitle>.lnk".
std::wstring DesktopShortcutPath(const std::wstring& gameTitle);
void DeleteDesktopShortcut(const std::wstring& gameTitle);
// Needs COM on the calling thread.
void CreateDesktopShortcut(const InstallInfo& info);
// Writes the values in a fixed order and stops at the first that fails.
void WriteUninstallEntry(const InstallInfo& info);

// Replaces the old entry (all its values, "FileParam" included) and the shortcut.
void WriteInstallInfo(const InstallInfo& info);
