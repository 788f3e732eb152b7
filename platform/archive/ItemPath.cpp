#include "ItemPath.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace bit7z {

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// Windows drops trailing dots and blanks from a name, so "..." or ".. " would act as "..".
bool IsParentLike(const std::wstring& part)
{
    return !part.empty() && part != L"." && part.find_first_not_of(L". ") == std::wstring::npos;
}

// Characters Windows does not allow in a name, and those the engine hands over in their place (a name
// stored with a backslash or a colon as a character comes out as U+F05C or U+F03A).
bool IsForbidden(wchar_t c)
{
    return c < 0x20 || std::wcschr(L"<>\"|?*", c) != nullptr || (c >= 0xF000 && c <= 0xF0FF);
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, also with an extension ("nul.txt").
bool IsDeviceName(const std::wstring& part)
{
    std::wstring stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(c));
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'1' && stem[3] <= L'9';
}

}  // namespace

std::optional<std::wstring> ItemTargetPath(const std::wstring& outDir, const std::wstring& itemName)
{
    if (itemName.empty() || IsSeparator(itemName.front()) || itemName.find(L':') != std::wstring::npos)
        return std::nullopt;
    std::wstring relative;
    size_t start = 0;
    while (start <= itemName.size()) {
        size_t end = start;
        while (end < itemName.size() && !IsSeparator(itemName[end]))
            ++end;
        const std::wstring part = itemName.substr(start, end - start);
        if (IsParentLike(part) || IsDeviceName(part) || std::any_of(part.begin(), part.end(), IsForbidden))
            return std::nullopt;
        if (!part.empty() && part != L".")
            relative += (relative.empty() ? L"" : L"\\") + part;
        start = end + 1;
    }
    if (relative.empty())
        return std::nullopt;
    return outDir + L"\\" + relative;
}

}  // namespace bit7z
