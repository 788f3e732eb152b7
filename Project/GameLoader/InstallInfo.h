// What the loader leaves on the system once the game is installed: its entry in the current user's
// list of installed programs and a desktop shortcut.
#pragma once

#include <string>

// An empty folder is one the system could not tell: nothing is written or deleted for it, since
// the names alone would stand for the root of the current drive.
struct InstallInfo {
    std::wstring installDir;  // without a trailing backslash
    std::wstring shortName;   // the entry's key name, e.g. "vemoqz"
    std::wstring gameTitle;   // the entry's display name and the shortcut's name
    std::wstring source;      // the command's "source": "QZ" gets no shortcut
    std::wstring desktopDir;  // the user's desktop folder, without a trailing backslash
};

// The shortcut "<desktopDir>\<gameTitle>.lnk"; empty when the desktop folder is unknown.
std::wstring DesktopShortcutPath(const InstallInfo& info);
void DeleteDesktopShortcut(const InstallInfo& info);
// Needs COM on the calling thread.
void CreateDesktopShortcut(const InstallInfo& info);
// Writes the values in a fixed order and stops at the first that fails.
void WriteUninstallEntry(const InstallInfo& info);

// Replaces the old entry (all its values, "FileParam" included) and the shortcut. Without an
// install folder the old ones stay: a new entry or shortcut would point at the drive's root.
void WriteInstallInfo(const InstallInfo& info);
