// Pieces of the texts that BitException carries.
#pragma once

#include <windows.h>

#include <string>

namespace bit7z {

std::string WinErrorText(DWORD error);
std::string HresultText(HRESULT hr);
// Wide text in the system code page, the narrow text of the programs' logs.
std::string NarrowText(const std::wstring& text);

}  // namespace bit7z
