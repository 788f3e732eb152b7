// The engine's text: UTF-16 inside, built from and given out as UTF-8 or wide text. A CefString
// made from the address of a cef_string_t (a settings field) writes what is assigned to it into
// that structure, which owns its characters from then on.
#pragma once

#include <cstddef>
#include <string>

#include "include/internal/cef_export.h"

struct cef_string_t {
    wchar_t* str;
    size_t length;
    // Frees `str`; set by whoever filled the structure.
    void (*dtor)(wchar_t* str);
};

// Empties the structure, freeing its characters.
ENGINE_EXPORT void ClearEngineString(cef_string_t* text);
// Replaces the structure's characters with a copy of `length` characters of `text`.
ENGINE_EXPORT void CopyEngineString(const wchar_t* text, size_t length, cef_string_t* target);

class ENGINE_EXPORT CefString {
public:
    CefString() = default;
    CefString(const CefString& other) : text_(other.text_) {}
    CefString(const wchar_t* text) : text_(text ? text : L"") {}
    CefString(const std::wstring& text) : text_(text) {}
    CefString(const char* utf8);
    CefString(const std::string& utf8);
    // Refers to `text`, which must outlive this object; assignments write into it.
    CefString(cef_string_t* text) : text_(Read(text)), target_(text) {}
    CefString(const cef_string_t* text) : text_(Read(text)) {}

    CefString& operator=(const CefString& other);

    std::string ToString() const;
    std::wstring ToWString() const { return text_; }
    const wchar_t* c_str() const { return text_.c_str(); }
    size_t length() const { return text_.length(); }
    bool empty() const { return text_.empty(); }
    void clear() { *this = CefString(); }

    bool operator==(const CefString& other) const { return text_ == other.text_; }
    bool operator!=(const CefString& other) const { return text_ != other.text_; }
    bool operator<(const CefString& other) const { return text_ < other.text_; }

private:
    static std::wstring Read(const cef_string_t* text)
    {
        return text && text->str ? std::wstring(text->str, text->length) : std::wstring();
    }

    std::wstring text_;
    cef_string_t* target_ = nullptr;
};
