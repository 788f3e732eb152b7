// A named message with an argument list, sent between a browser and its renderer.
#pragma once

#include "include/cef_base.h"
#include "include/cef_values.h"

typedef cef_process_id_t CefProcessId;

class ENGINE_EXPORT CefProcessMessage : public CefBaseRefCounted {
public:
    static CefRefPtr<CefProcessMessage> Create(const CefString& name) { return new CefProcessMessage(name); }

    CefString GetName() const { return name_; }
    CefRefPtr<CefListValue> GetArgumentList() const { return arguments_; }

private:
    explicit CefProcessMessage(const CefString& name) : name_(name), arguments_(CefListValue::Create()) {}

    CefString name_;
    CefRefPtr<CefListValue> arguments_;

    IMPLEMENT_REFCOUNTING(CefProcessMessage);
};
