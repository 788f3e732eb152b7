// The web game client's own paths. Its code-page conversions (WideToMultiByte, MultiByteToWide,
// AnsiToWide, WideToAnsi) are the foundation library's.
#pragma once

#include "TextConvert.h"

#include <string>

// Full path of the running executable; empty when the system cannot tell.
std::wstring GetModulePath();

// The running executable's folder without a trailing backslash; empty when unknown.
std::wstring GetModuleDir();

// `path` up to its last backslash; the whole path when it has none.
std::wstring FolderOfPath(const std::wstring& path);

// The user's local application-data folder (not created), without a trailing backslash; empty on
// failure.
std::wstring GetLocalAppDataDir();

// Deletes "7z.dll", the launcher's unpacking library that older clients left in the local
// application-data folder `localAppData`. An unknown (empty) folder deletes nothing: the file name
// alone would stand for the root of the current drive.
void DeleteStaleUnpackLibrary(const std::wstring& localAppData);

// Appends "\" unless `path` is empty or already ends in "\" or "/".
void EnsureTrailingSlash(std::wstring& path);
