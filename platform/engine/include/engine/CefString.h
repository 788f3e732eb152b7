// The engine's text: UTF-16 inside, built from and given out as UTF-8 or wide text.
#pragma once

#include <string>

#include "EngineExport.h"

class ENGINE_EXPORT CefString {
public:
    CefString() = default;
    // A null pointer gives empty text instead of building the wide string from null.
    CefString(const wchar_t* text) : text_(text ? text : L"") {}
    CefString(const std::wstring& text) : text_(text) {}
    // The UTF-8 constructors and ToString convert; the wide constructor and ToWString copy text_
    // as it stands.
    CefString(const char* utf8);
    CefString(const std::string& utf8);

    std::string ToString() const;
    std::wstring ToWString() const { return text_; }
    const wchar_t* c_str() const { return text_.c_str(); }
    size_t length() const { return text_.length(); }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }

    bool operator==(const CefString& other) const { return text_ == other.text_; }
    bool operator!=(const CefString& other) const { return text_ != other.text_; }
    // Orders by UTF-16 code units, which lets CefString key a std::map such as the request
    // context's preferences.
    bool operator<(const CefString& other) const { return text_ < other.text_; }

private:
    std::wstring text_;
};
