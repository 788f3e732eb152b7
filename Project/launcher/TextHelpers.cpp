/*
 * Converts between the launcher's narrow texts and UTF-16 through TextConvert's code-page
 * routines, cutting OEM input and ANSI output at their first NUL, and adds a byte-wise widening
 * and a delimiter split.
 */
#include "TextHelpers.h"

#include "TextConvert.h"

namespace {

std::string UpToNul(std::string text)
{
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

}  // namespace

std::string WideToAnsi(const wchar_t* text)
{
    return WideToMultiByte(text, CP_ACP);
}

std::wstring OemToWide(const std::string& text)
{
    return MultiByteToWide(UpToNul(text), CP_OEMCP);
}

std::wstring StringToWString(const std::string& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (char byte : text)
        result.push_back(static_cast<wchar_t>(static_cast<short>(static_cast<signed char>(byte))));
    return result;
}

std::string WStringToString(const std::wstring& text)
{
    return UpToNul(WideToMultiByte(text, CP_ACP));
}

std::vector<std::string> SplitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // Empty text gives no pieces, and "a,,b," gives "a", "" and "b", because a start that reaches
    // the end ends the loop without a piece.
    while (start < text.size()) {
        std::string::size_type end = text.find(delimiter, start);
        if (end == std::string::npos)
            end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
