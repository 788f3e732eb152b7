// Case and blanks in protocol texts (schemes, header names, tags, attribute names), compared and
// cut the same way everywhere: letters are folded one by one, with no locale and no code page.
#pragma once

#include <string>

std::string ToLowerText(std::string text);
std::wstring ToLowerText(std::wstring text);

bool StartsWithNoCase(const std::string& text, const std::string& prefix);
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix);

// Without the blanks (by default spaces, tabs and line ends) at either end.
std::string TrimBlanks(const std::string& text, const char* blanks = " \t\r\n");
