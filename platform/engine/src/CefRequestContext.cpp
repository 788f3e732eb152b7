/*
 * Keeps the preferences of one process-wide request context in a map guarded by a mutex, so any
 * thread may read or change them. Setting a null value removes the preference, and an empty name
 * is refused with an error text.
 */
#include "include/cef_request_context.h"

CefRefPtr<CefRequestContext> CefRequestContext::GetGlobalContext()
{
    // Created on first use as a function-local static and shared by every caller.
    static CefRefPtr<CefRequestContext> global = new CefRequestContext();
    return global;
}

bool CefRequestContext::HasPreference(const CefString& name)
{
    std::lock_guard<std::mutex> hold(lock_);
    return preferences_.count(name) != 0;
}

CefRefPtr<CefValue> CefRequestContext::GetPreference(const CefString& name)
{
    std::lock_guard<std::mutex> hold(lock_);
    auto found = preferences_.find(name);
    return found != preferences_.end() ? found->second : nullptr;
}

bool CefRequestContext::SetPreference(const CefString& name, CefRefPtr<CefValue> value, CefString& error)
{
    if (name.empty()) {
        error = "A preference needs a name";
        return false;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (value)
        preferences_[name] = value;
    else
        preferences_.erase(name);
    return true;
}
