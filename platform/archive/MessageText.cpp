/*
 * Turns failure codes and wide names into the narrow texts of the archive layer's errors and logs.
 */
#include "MessageText.h"

#include <cstdio>

namespace bit7z {

std::string WinErrorText(DWORD error)
{
    return "Windows error " + std::to_string(error);
}

std::string HresultText(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string("HRESULT ") + text;
}

std::string NarrowText(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // The first call, with no buffer, only measures the converted bytes; the second writes exactly
    // that many into the string.
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &narrow[0], size, nullptr, nullptr);
    return narrow;
}

}  // namespace bit7z
