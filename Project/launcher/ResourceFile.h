#pragma once
#include <string>

// Writes the launcher's resource of the given type with id 101 to the file, unless the file already
// holds exactly those bytes. True when the file holds them afterwards, or when the program carries no
// such resource but a file or folder of that path is there.
bool ExtractResourceToFile(const std::wstring& type, const std::wstring& path);
