#include "TextHelpers.h"

#include <windows.h>

namespace {

std::string FromWide(const wchar_t* text, int length, UINT codePage)
{
    if (length == 0)
        return {};
    int size = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(codePage, 0, text, length, &result[0], size, nullptr, nullptr);
    return result;
}

std::string UpToNul(std::string text)
{
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

} // namespace

std::string WideToAnsi(const wchar_t* text)
{
    return FromWide(text, static_cast<int>(wcslen(text)), CP_ACP);
}

std::string WideToOem(const std::wstring& text)
{
    return FromWide(text.c_str(), static_cast<int>(text.size()), CP_OEMCP);
}

std::wstring OemToWide(const std::string& text)
{
    const std::string narrow = UpToNul(text);
    if (narrow.empty())
        return {};
    int length = static_cast<int>(narrow.size());
    int size = MultiByteToWideChar(CP_OEMCP, 0, narrow.data(), length, nullptr, 0);
    std::wstring result(size > 0 ? size : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_OEMCP, 0, narrow.data(), length, &result[0], size);
    return result;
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
    return UpToNul(FromWide(text.c_str(), static_cast<int>(text.size()), CP_ACP));
}

std::vector<std::string> SplitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find(delimiter, start);
        if (end == std::string::npos)
            end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
