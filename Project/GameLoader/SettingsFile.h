// "setting.xml": what a normal start of the loader leaves for the start that relays the game's end.
#pragma once

#include <string>

// The file in the local application-data folder; makes its folder when missing.
std::wstring GetSettingsFilePath();

// True when the file was saved. A file that exists but cannot be read is left as it is.
bool WriteWindowId(const std::wstring& path, const std::wstring& value);
bool WriteLoginSource(const std::wstring& path, const std::wstring& value);

// True when the element was found; `value` is set only when the element holds text.
bool ReadWindowId(const std::wstring& path, std::wstring& value);
bool ReadLoginSource(const std::wstring& path, std::wstring& value);
