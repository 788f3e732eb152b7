/*
 * Converts between UTF-8 and the wide text that CefString keeps, and manages cef_string_t buffers.
 * CopyEngineString gives a cef_string_t its own heap copy with a destructor, which
 * ClearEngineString later calls. A CefString bound to a target writes through to it on assignment.
 * CefSettings copies its text fields this way, so copies never share buffers and each destructor
 * frees its own.
 */
#include "include/internal/cef_string.h"

#include <cwchar>

#include "include/internal/cef_types_wrappers.h"

#include <windows.h>

namespace {

std::wstring FromUtf8(const char* text, int length)
{
    // The first call measures the wide length and the second converts into a buffer of exactly
    // that size; a failed conversion yields 0 and an empty result.
    int wide = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    std::wstring out(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, length, out.data(), wide);
    return out;
}

void FreeChars(wchar_t* text)
{
    delete[] text;
}

void CopySettingsText(const cef_string_t& from, cef_string_t* to)
{
    CopyEngineString(from.str, from.length, to);
}

}  // namespace

void ClearEngineString(cef_string_t* text)
{
    // Frees the text with its own destructor, then zeroes str, length and dtor so the struct can
    // be filled again.
    if (text->str && text->dtor)
        text->dtor(text->str);
    *text = cef_string_t{};
}

void CopyEngineString(const wchar_t* text, size_t length, cef_string_t* target)
{
    ClearEngineString(target);
    // Null or empty text leaves the target cleared, with str null rather than pointing at an empty
    // buffer.
    if (!text || !length)
        return;
    // One extra character holds the terminator, which length does not count.
    target->str = new wchar_t[length + 1];
    wmemcpy(target->str, text, length);
    target->str[length] = L'\0';
    target->length = length;
    target->dtor = FreeChars;
}

CefString& CefString::operator=(const CefString& other)
{
    text_ = other.text_;
    if (target_)
        CopyEngineString(text_.data(), text_.size(), target_);
    return *this;
}

CefSettings::CefSettings() : cef_settings_t{}
{
    size = sizeof(cef_settings_t);
}

// Runs the default constructor first so every text field is zeroed before operator= clears it and
// copies into it.
CefSettings::CefSettings(const CefSettings& other) : CefSettings()
{
    *this = other;
}

CefSettings& CefSettings::operator=(const CefSettings& other)
{
    // Self-assignment would clear each text field before reading it, losing the text.
    if (this == &other)
        return *this;
    // Only the fields listed here are copied; any other field keeps this object's own value.
    no_sandbox = other.no_sandbox;
    multi_threaded_message_loop = other.multi_threaded_message_loop;
    CopySettingsText(other.cache_path, &cache_path);
    CopySettingsText(other.user_data_path, &user_data_path);
    persist_session_cookies = other.persist_session_cookies;
    CopySettingsText(other.locale, &locale);
    log_severity = other.log_severity;
    CopySettingsText(other.accept_language_list, &accept_language_list);
    return *this;
}

CefSettings::~CefSettings()
{
    for (cef_string_t* text : {&cache_path, &user_data_path, &locale, &accept_language_list})
        ClearEngineString(text);
}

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
    // Uses the same measure-then-convert pattern as FromUtf8, here from wide text to UTF-8 bytes.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text_.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text_.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}
