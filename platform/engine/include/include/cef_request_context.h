// Preferences shared by the browsers of one context.
#pragma once

#include <map>
#include <mutex>

#include "include/cef_base.h"
#include "include/cef_values.h"

// This engine keeps one global context.
class ENGINE_EXPORT CefRequestContext : public CefBaseRefCounted {
public:
    static CefRefPtr<CefRequestContext> GetGlobalContext();

    bool HasPreference(const CefString& name);
    CefRefPtr<CefValue> GetPreference(const CefString& name);
    // Any thread. A null value removes the preference.
    bool SetPreference(const CefString& name, CefRefPtr<CefValue> value, CefString& error);

private:
    CefRequestContext() = default;

    std::mutex lock_;
    std::map<CefString, CefRefPtr<CefValue>> preferences_;

    IMPLEMENT_REFCOUNTING(CefRequestContext);
};
