// A resource request as the request handlers see it before it goes on the wire.
#pragma once

#include <map>

#include "include/cef_base.h"

class ENGINE_EXPORT CefRequest : public CefBaseRefCounted {
public:
    // A multimap, so one header name can carry several values, each kept as its own entry.
    typedef std::multimap<CefString, CefString> HeaderMap;

    static CefRefPtr<CefRequest> Create() { return new CefRequest(); }

    CefString GetURL() const { return url_; }
    void SetURL(const CefString& url) { url_ = url; }
    CefString GetMethod() const { return method_; }
    void SetMethod(const CefString& method) { method_ = method; }
    // Overwrites the caller's map with a copy; to change headers, read them, edit the copy and
    // hand it back through SetHeaderMap.
    void GetHeaderMap(HeaderMap& headers) const { headers = headers_; }
    void SetHeaderMap(const HeaderMap& headers) { headers_ = headers; }

private:
    CefRequest() : method_("GET") {}

    CefString url_;
    CefString method_;
    HeaderMap headers_;

    IMPLEMENT_REFCOUNTING(CefRequest);
};
