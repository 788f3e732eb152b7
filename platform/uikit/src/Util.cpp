/*
 * Holds the kit's log hook slot and the attribute parsers that turn layout strings into colours,
 * rectangles, sizes, numbers and flags. It also looks up key=value pairs in image descriptions.
 * UILog formats into a fixed buffer and writes through the slot that SetUILogHook replaces. The
 * Parse functions accept null and return 0, an empty rectangle or false for it.
 */
#include "Util.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace DuiLib {

namespace {
LogHookSlot g_log;
}  // namespace

LogHook SetUILogHook(LogHook hook)
{
    return g_log.Replace(hook);
}

void UILog(const wchar_t* format, ...)
{
    wchar_t body[2048];
    va_list args;
    va_start(args, format);
    // At most 2047 characters are written, and the last slot is then forced to 0. This is needed
    // because _vsnwprintf leaves the buffer unterminated when the text fills the count.
    _vsnwprintf(body, 2047, format, args);
    va_end(args);
    body[2047] = 0;
    g_log.Write(kLogFailure, L"uikit", body);
}

namespace detail {

DWORD ParseColor(LPCTSTR value)
{
    if (!value)
        return 0;
    while (*value == L' ')
        ++value;
    if (*value == L'#') {
        ++value;
        size_t len = wcslen(value);
        DWORD c = static_cast<DWORD>(wcstoul(value, nullptr, 16));
        // Six digits or fewer get alpha 0xFF, so "#336699" becomes 0xFF336699; eight digits keep
        // their own alpha. The length is measured to the end of the string.
        if (len <= 6)
            c |= 0xFF000000;
        return c;
    }
    if (value[0] == L'0' && (value[1] == L'x' || value[1] == L'X')) {
        size_t len = wcslen(value + 2);
        DWORD c = static_cast<DWORD>(wcstoul(value + 2, nullptr, 16));
        if (len <= 6)
            c |= 0xFF000000;
        return c;
    }
    // Without a prefix the value is read as decimal, and no alpha is added.
    return static_cast<DWORD>(wcstoul(value, nullptr, 10));
}

RECT ParseRect(LPCTSTR value)
{
    RECT rc = {0, 0, 0, 0};
    if (!value)
        return rc;
    LONG* parts[4] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
    const wchar_t* p = value;
    // Fields are read in the order left, top, right, bottom. The loop stops at the first field
    // that is not a number, and that field and the ones after it stay 0, so "1, 2,3" gives
    // 1,2,3,0.
    for (int i = 0; i < 4 && p && *p; ++i) {
        wchar_t* end = nullptr;
        *parts[i] = wcstol(p, &end, 10);
        if (end == p)
            break;
        p = end;
        while (*p == L' ')
            ++p;
        if (*p == L',')
            ++p;
    }
    return rc;
}

SIZE ParseSize(LPCTSTR value)
{
    RECT rc = ParseRect(value);
    // The first two fields of the rectangle syntax become cx and cy.
    return SIZE{rc.left, rc.top};
}

int ParseInt(LPCTSTR value)
{
    return value ? static_cast<int>(wcstol(value, nullptr, 10)) : 0;
}

bool ParseBool(LPCTSTR value)
{
    if (!value)
        return false;
    // "true" and "false" match in any case. Any other text is read as an integer, so "2" is true
    // and "yes" is false.
    if (EqualsNoCase(value, L"true"))
        return true;
    if (EqualsNoCase(value, L"false"))
        return false;
    return wcstol(value, nullptr, 10) != 0;
}

bool EqualsNoCase(LPCTSTR a, LPCTSTR b)
{
    // Two nulls count as equal; a null never equals a string.
    if (!a || !b)
        return a == b;
    return _wcsicmp(a, b) == 0;
}

bool IsAbsolutePath(const std::wstring& p)
{
    // Only a colon after the first character or a leading double backslash counts as absolute;
    // "\x" and "/x" do not.
    return (p.size() > 1 && p[1] == L':') || (p.size() > 1 && p[0] == L'\\' && p[1] == L'\\');
}

bool ImageDescValue(const std::wstring& desc, const wchar_t* key, std::wstring& value)
{
    // With no '=' the whole description is the file name. It is returned only for key "file", and
    // only when it is not empty.
    if (desc.find(L'=') == std::wstring::npos) {
        if (wcscmp(key, L"file") == 0) {
            value = desc;
            return !desc.empty();
        }
        return false;
    }
    size_t i = 0;
    while (i < desc.size()) {
        while (i < desc.size() && (desc[i] == L' ' || desc[i] == L'\t'))
            ++i;
        size_t eq = desc.find(L'=', i);
        if (eq == std::wstring::npos)
            break;
        std::wstring k = desc.substr(i, eq - i);
        while (!k.empty() && k.back() == L' ')
            k.pop_back();
        size_t vstart = eq + 1;
        std::wstring v;
        // A value that opens with a quote runs to the matching quote, or to the end, and may hold
        // spaces. Otherwise it ends at the next space. So "file='a b.png' fade=128" yields "a
        // b.png" for file and "128" for fade.
        if (vstart < desc.size() && (desc[vstart] == L'\'' || desc[vstart] == L'"')) {
            wchar_t q = desc[vstart];
            size_t vend = desc.find(q, vstart + 1);
            if (vend == std::wstring::npos)
                vend = desc.size();
            v = desc.substr(vstart + 1, vend - vstart - 1);
            i = vend + 1;
        } else {
            size_t vend = desc.find(L' ', vstart);
            if (vend == std::wstring::npos)
                vend = desc.size();
            v = desc.substr(vstart, vend - vstart);
            i = vend;
        }
        // Keys compare without case and the first match wins, so a repeated key keeps its first
        // value.
        if (EqualsNoCase(k.c_str(), key)) {
            value = v;
            return true;
        }
    }
    return false;
}

}  // namespace detail
}  // namespace DuiLib
