// The native side of the bridge functions on a page's `external`, in the renderer.
#pragma once

#include "include/cef_v8.h"

#include <string>

class CBrowserV8Handler : public CefV8Handler {
public:
    bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
                 CefRefPtr<CefV8Value>& retval, CefString& exception) override;

    IMPLEMENT_REFCOUNTING(CBrowserV8Handler);
};

// Puts the script function `name`, backed by a new CBrowserV8Handler, on `object`.
void RegisterJsFunction(std::wstring name, CefRefPtr<CefV8Value> object);

// Carries a bridge call to the browser process as a process message of the same name, from the
// frame whose script made the call.
void SendJsCallToBrowser(std::wstring name, const CefV8ValueList& arguments);

// The bridge message's argument list, one entry per script argument: texts, booleans and 32-bit
// whole numbers as they are, anything else (other numbers, objects, functions, null, undefined) as null.
void FillBridgeArguments(const CefV8ValueList& arguments, CefRefPtr<CefListValue> list);
