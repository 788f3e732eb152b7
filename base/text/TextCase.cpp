/*
 * Folds case one character at a time with the C library's tolower and towlower, and trims a chosen
 * blank set from both ends.
 */
#include "TextCase.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace {

char LowerChar(char c)
{
    // Goes through unsigned char first: tolower needs a value an unsigned char can hold, and a
    // high byte in a signed char would be negative.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

wchar_t LowerChar(wchar_t c)
{
    return static_cast<wchar_t>(std::towlower(c));
}

template <typename Text>
bool StartsWithFolded(const Text& text, const Text& prefix)
{
    // The size check guards std::equal, which reads as many characters of text as prefix has; an
    // empty prefix matches any text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](auto a, auto b) { return LowerChar(a) == LowerChar(b); });
}

}  // namespace

std::string ToLowerText(std::string text)
{
    for (char& c : text)
        c = LowerChar(c);
    return text;
}

std::wstring ToLowerText(std::wstring text)
{
    for (wchar_t& c : text)
        c = LowerChar(c);
    return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return StartsWithFolded(text, prefix);
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    return StartsWithFolded(text, prefix);
}

std::string TrimBlanks(const std::string& text, const char* blanks)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
