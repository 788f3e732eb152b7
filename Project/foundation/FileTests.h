// Existence tests on paths given by the programs or the user.
#pragma once

#include <string>

// "D:\" asks whether the drive exists.
bool DirectoryExists(const std::wstring& path);

// A directory is not a file; a wildcard pattern is no path and never names a file.
bool FileExists(const std::wstring& path);
