// The loader's entry in the current user's list of installed programs.
#pragma once

#include <string>

// The folder of "DisplayIcon" with backslashes, ending in one; a value without any separator is
// returned whole. Empty when the key or value is missing or longer than 259 characters.
std::wstring GetInstallDir(const std::wstring& keyName);

// "FileParam" as stored, or empty.
std::wstring GetFileParam(const std::wstring& keyName);
