// Conversions between the wide texts of windows and paths and the narrow texts handed to JSON,
// HTTP, command lines and ciphers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

// Both directions convert the whole text, embedded zeros included, so nothing after a stray zero
// is silently lost. Characters the code page cannot hold become its default character.
std::wstring MultiByteToWide(const std::string& text, UINT codePage);
std::string WideToMultiByte(const std::wstring& text, UINT codePage);

// The system ANSI code page.
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

// For APIs that keep a raw wide buffer: stops at the first zero of `text`; never null.
std::unique_ptr<wchar_t[]> AnsiToWideBuffer(const char* text);

// Empty when the conversion yields nothing.
std::string WideToUtf8(const std::wstring& text);

// printf-style with the system C runtime's rules, so %s takes a wide string here.
std::wstring FormatWide(const wchar_t* format, ...);
