// The loader's small system helpers: folders, text replacement and shortcuts. Its code-page
// conversions (AnsiToWide, WideToMultiByte) are the foundation library's.
#pragma once

#include "TextConvert.h"

#include <string>

// The running program's folder, without a trailing backslash; empty when it cannot be read.
std::wstring GetModuleDir();

// Replacements are not searched again, so replacing "a" by "aa" ends. An empty `find` changes nothing.
void ReplaceAll(std::wstring& text, const std::wstring& find, const std::wstring& replacement);

// Shell folders without a trailing backslash, or empty. None of them is created when missing.
std::wstring GetDesktopDir();
std::wstring GetProgramFilesX86Dir();
std::wstring GetLocalAppDataDir();

// Needs COM on the calling thread. The shortcut starts in the target's folder.
bool CreateShortcut(const wchar_t* shortcutPath, const wchar_t* targetPath, const wchar_t* iconPath);
