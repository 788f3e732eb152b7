/*
 * Converts system code page bytes to UTF-16 in two passes: the first measures, the second
 * converts.
 */
#include "AnsiText.h"

#include <windows.h>

std::wstring AnsiToWide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    // A failed measure (0) yields an empty string, never a negative size.
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, &wide[0], size);
    return wide;
}
