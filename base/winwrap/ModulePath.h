// The full path of a loaded module's file, however long: programs installed in deep folders (past
// MAX_PATH) still find the files beside them.
#pragma once

#include <windows.h>

#include <string>

// Null for the program's own executable. Empty when the system cannot say; a caller that builds a
// path from it must stop then, never fall back to a drive root.
std::wstring ModuleFilePath(HMODULE module = nullptr);

// The folder of ModuleFilePath, without a trailing backslash; empty when the path is unknown.
std::wstring ModuleFolder(HMODULE module = nullptr);
