// An archive opened by the plug-in's handler, and its item list as the archive stores it.
#pragma once

#include "bit7zlibrary.hpp"
#include "SevenZip.h"

#include <string>

namespace bit7z {

// Writes the archive's path to the debugger output and opens it; throws BitException.
CMyComPtr<IInArchive> OpenArchive(const Bit7zLibrary& library, const std::wstring& archivePath);

UInt32 ItemCount(IInArchive& archive);

struct StoredItem {
    std::wstring path;  // as stored, unchecked
    bool isDir;
};

StoredItem ReadStoredItem(IInArchive& archive, UInt32 index);

}  // namespace bit7z
