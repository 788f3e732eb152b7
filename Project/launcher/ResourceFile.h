#pragma once
#include <string>

// Writes the launcher's resource of the given type with id 101 to the file, unless the file already
// holds exactly those bytes. True when the file holds them afterwards.
bool ExtractResourceToFile(const std::wstring& type, const std::wstring& path);
