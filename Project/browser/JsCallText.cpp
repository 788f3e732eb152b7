/*
 * Builds one script statement that calls a named function with one single-quoted text argument.
 * The name must start with an ASCII letter, underscore or dollar and go on with those or digits.
 * The argument is escaped so it cannot leave its literal. The result is empty when the name is
 * refused or the statement is longer than kMaxJsCallLength.
 */
#include "JsCallText.h"

namespace {

bool IsNameStart(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L'$';
}

// The host names the function, but nothing in the name may end the call and start another.
bool IsScriptName(const std::wstring& name)
{
    if (name.empty() || !IsNameStart(name[0]))
        return false;
    for (wchar_t c : name) {
        if (!IsNameStart(c) && !(c >= L'0' && c <= L'9'))
            return false;
    }
    return true;
}

std::wstring Escaped(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\'': out += L"\\'"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        // U+2028 and U+2029 end a line in older script string literals, so they are written as
        // escapes like \r and \n.
        case 0x2028: out += L"\\u2028"; break;
        case 0x2029: out += L"\\u2029"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::wstring ComposeJsCall(const std::wstring& name, const std::wstring& argument)
{
    if (!IsScriptName(name))
        return std::wstring();
    // For example, name show and argument it's give show('it\'s');
    std::wstring line = name + L"('" + Escaped(argument) + L"');";
    // The limit is checked after escaping, so an argument can fit raw and still be refused once
    // its quotes and backslashes are doubled.
    return line.size() <= kMaxJsCallLength ? line : std::wstring();
}
