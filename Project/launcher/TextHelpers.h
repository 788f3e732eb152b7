#pragma once
#include <string>
#include <vector>

// Conversions at the borders between the launcher's narrow texts (system code pages) and the wide
// texts of the Windows API and the window kit.

// UTF-16 to the ANSI code page, the whole text.
std::string WideToAnsi(const wchar_t* text);

// OEM code page to UTF-16, up to the text's first NUL.
std::wstring OemToWide(const std::string& text);

// Byte by byte, no code page: each byte becomes one wide character, sign-extended.
std::wstring StringToWString(const std::string& text);

// UTF-16 to the ANSI code page; the result ends at the first NUL it holds.
std::string WStringToString(const std::wstring& text);

// Pieces between the delimiters; a delimiter at the very end gives no empty last piece.
std::vector<std::string> SplitString(const std::string& text, char delimiter);
