#include "TokenMask.h"

namespace {

const wchar_t kOptionPrefix[] = L"--token=";
const wchar_t kMemberName[] = L"\"token\"";
const wchar_t kQueryKey[] = L"token=";

size_t SkipBlanks(const std::wstring& text, size_t at)
{
    while (at < text.size() && (text[at] == L' ' || text[at] == L'\t' || text[at] == L'\r' || text[at] == L'\n'))
        ++at;
    return at;
}

// The end of the JSON string whose opening quote is at `open`: the closing quote, or the text's end
// when the string is cut short.
size_t StringEnd(const std::wstring& text, size_t open)
{
    for (size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == L'\\')
            ++at;
        else if (text[at] == L'"')
            return at;
    }
    return text.size();
}

// A value that is no string (a number, say) runs to the next delimiter.
size_t ScalarEnd(const std::wstring& text, size_t at)
{
    const size_t end = text.find_first_of(L",}] \t\r\n", at);
    return end == std::wstring::npos ? text.size() : end;
}

std::wstring MaskMembers(std::wstring text)
{
    for (size_t name = text.find(kMemberName); name != std::wstring::npos; name = text.find(kMemberName, name + 1)) {
        size_t at = SkipBlanks(text, name + (sizeof kMemberName / sizeof(wchar_t) - 1));
        if (at >= text.size() || text[at] != L':')
            continue;  // "token" as a value, not a member name
        at = SkipBlanks(text, at + 1);
        if (at < text.size() && text[at] == L'"')
            text.erase(at + 1, StringEnd(text, at) - at - 1);
        else
            text.erase(at, ScalarEnd(text, at) - at);
    }
    return text;
}

// "token=" as a key of an address's query: after "?" or "&", its value up to the next field.
std::wstring MaskQueryValues(std::wstring text)
{
    const size_t keyLength = sizeof kQueryKey / sizeof(wchar_t) - 1;
    for (size_t key = text.find(kQueryKey); key != std::wstring::npos; key = text.find(kQueryKey, key + 1)) {
        if (key == 0 || (text[key - 1] != L'?' && text[key - 1] != L'&'))
            continue;
        const size_t value = key + keyLength;
        const size_t end = text.find_first_of(L"&#\" \t\r\n", value);
        text.erase(value, (end == std::wstring::npos ? text.size() : end) - value);
    }
    return text;
}

}  // namespace

std::wstring MaskToken(const std::wstring& text)
{
    std::wstring masked = MaskQueryValues(MaskMembers(text));
    const size_t option = masked.find(kOptionPrefix);
    if (option != std::wstring::npos)
        masked.erase(option + (sizeof kOptionPrefix / sizeof(wchar_t) - 1));
    return masked;
}

std::wstring MaskTokenValue(const std::wstring& token)
{
    return L"<token of " + std::to_wstring(token.size()) + L" characters>";
}
