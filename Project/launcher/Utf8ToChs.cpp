/*
 * Converts UTF-8 to code page 936 by way of UTF-16, with each step sized by a first call and
 * filled by a second, and gives empty text on any invalid or unrepresentable input.
 */
#include "Utf8ToChs.h"

#include <windows.h>

namespace {

const UINT kChineseCodePage = 936;

}  // namespace

std::string Utf8ToChs(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With MB_ERR_INVALID_CHARS, a malformed sequence makes the count zero instead of being
    // replaced.
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wideLength <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, &wide[0], wideLength);
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(kChineseCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0,
                                           nullptr, &lossy);
    // There is no best-fit mapping, so a character the code page lacks sets lossy instead of
    // coming out as a look-alike.
    if (length <= 0 || lossy)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(kChineseCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &text[0], length, nullptr,
                        nullptr);
    return text;
}
