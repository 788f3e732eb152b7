// Makes a folder and every missing folder above it.
#pragma once

#include <string>

namespace bit7z {

bool CreateFolders(const std::wstring& path);

// The folder part of a file path (up to its last backslash), empty when there is none.
std::wstring ParentFolder(const std::wstring& path);

}  // namespace bit7z
