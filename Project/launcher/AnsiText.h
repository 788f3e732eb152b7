#pragma once
#include <string>

// System code page to UTF-16: the launcher's paths, built from its own ANSI module path, reach the
// wide file API this way so that a folder with non-ASCII characters stays the same folder.
std::wstring AnsiToWide(const std::string& text);
