/*
 * Turns an archive item's name into a path under outDir, or none when the name could leave it.
 * That means a name that is empty, starts with a separator, holds a colon, or has a part made only
 * of dots and blanks other than ".". Separators become backslashes and empty or "." parts are
 * dropped, so "a//./b/" gives outDir\a\b while "./" gives none.
 */
#include "ItemPath.h"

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

} // namespace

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
        if (IsParentLike(part))
            return std::nullopt;
        if (!part.empty() && part != L".")
            relative += (relative.empty() ? L"" : L"\\") + part;
        start = end + 1;
    }
    if (relative.empty())
        return std::nullopt;
    return outDir + L"\\" + relative;
}

} // namespace bit7z
