// "setting.xml": what a normal start of the loader leaves for the start that relays the game's end.
#pragma once

#include <string>

// "<local application data>\Corvane", the folder of the settings file and the log, made when
// missing. Empty when the shell cannot name the local application-data folder (logged once).
std::wstring GetCorvaneFolder();
// The same under a given folder; empty for an empty one, so nothing is made at a drive's root.
std::wstring MakeCorvaneFolder(const std::wstring& localAppData);

// The file in the folder above; empty when there is none, and reads and writes of it then fail.
std::wstring GetSettingsFilePath();

// True when the file was saved, replaced whole. A file that exists but cannot be read is left as it is.
bool WriteWindowId(const std::wstring& path, const std::wstring& value);
bool WriteLoginSource(const std::wstring& path, const std::wstring& value);

// True when the element was found; `value` is set only when the element holds text.
bool ReadWindowId(const std::wstring& path, std::wstring& value);
bool ReadLoginSource(const std::wstring& path, std::wstring& value);
