#include "ArchiveItemName.h"

#include "TextCase.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

std::vector<std::wstring> PartsOf(const std::wstring& name)
{
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : name) {
        if (c == L'\\' || c == L'/')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// Control characters, the characters Windows forbids in names (the colon also opens a stream or names
// a drive), and the private-use range the engine puts in place of a stored backslash or colon.
bool IsRefusedCharacter(wchar_t c)
{
    return c < 0x20 || std::wcschr(L"<>:\"|?*", c) != nullptr || (c >= 0xF000 && c <= 0xF0FF);
}

// Windows opens a device for these names whatever extension follows and whatever blanks end the stem:
// the consoles, and the serial and printer ports with a digit, a superscript digit among them.
bool IsDeviceName(const std::wstring& part)
{
    std::wstring stem = ToLowerText(part.substr(0, part.find(L'.')));
    stem.erase(stem.find_last_not_of(L' ') + 1);
    static const wchar_t* const kDevices[] = {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"};
    if (std::any_of(std::begin(kDevices), std::end(kDevices), [&](const wchar_t* device) { return stem == device; }))
        return true;
    const bool port = stem.size() == 4 && (stem.compare(0, 3, L"com") == 0 || stem.compare(0, 3, L"lpt") == 0);
    return port && std::wcschr(L"0123456789\u00b9\u00b2\u00b3", stem[3]) != nullptr;
}

std::string WhyPartIsRefused(const std::wstring& part)
{
    if (part.empty())
        return "an empty part (a leading, doubled or trailing separator)";
    if (part.find_first_not_of(L'.') == std::wstring::npos)
        return "a part of dots only";
    if (part.back() == L'.' || part.back() == L' ')
        return "a part that ends in a dot or a blank, which Windows drops";
    if (std::any_of(part.begin(), part.end(), IsRefusedCharacter))
        return "a character Windows does not allow in a name";
    if (IsDeviceName(part))
        return "a device name";
    return {};
}

}  // namespace

std::string WhyItemNameIsRefused(const std::wstring& name)
{
    if (name.empty())
        return "an empty name";
    for (const std::wstring& part : PartsOf(name)) {
        const std::string why = WhyPartIsRefused(part);
        if (!why.empty())
            return why;
    }
    return {};
}
