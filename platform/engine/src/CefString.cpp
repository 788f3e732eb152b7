#include "engine/CefString.h"

#include <windows.h>

namespace {

std::wstring FromUtf8(const char* text, int length)
{
    int wide = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    std::wstring out(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, length, out.data(), wide);
    return out;
}

}  // namespace

CefString::CefString(const char* utf8)
{
    if (utf8 && *utf8)
        text_ = FromUtf8(utf8, static_cast<int>(strlen(utf8)));
}

CefString::CefString(const std::string& utf8)
{
    if (!utf8.empty())
        text_ = FromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

std::string CefString::ToString() const
{
    if (text_.empty())
        return std::string();
    int length = static_cast<int>(text_.size());
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text_.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text_.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}
