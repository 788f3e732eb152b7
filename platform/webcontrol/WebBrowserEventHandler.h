// The object to which the web control forwards its browser's events, in the kit's namespace. Derive
// from it and override what the program acts on; every event does nothing by default. The pointer
// arguments come by reference, so a handler may also replace what they point to.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace DuiLib {

class CWebBrowserEventHandler {
public:
    virtual ~CWebBrowserEventHandler() = default;

    // A navigation failed: `statusCode` holds a VT_I4, an INET_E_* status when the host could not
    // be reached or the HTTP status when the server answered an error. Setting *cancel to
    // VARIANT_TRUE keeps the error document from being shown (no DocumentComplete follows).
    virtual void NavigateError(IDispatch* /*browser*/, VARIANT*& /*url*/, VARIANT*& /*targetFrameName*/,
                               VARIANT*& /*statusCode*/, VARIANT_BOOL*& /*cancel*/)
    {
    }

    // A document has completed loading; `url` holds a BSTR.
    virtual void DocumentComplete(IDispatch* /*browser*/, VARIANT*& /*url*/) {}

    // The page asks for a new window. Unless *cancel is set to VARIANT_TRUE, the control opens the
    // address in the system's web browser when it is an http or https address (and refuses any
    // other), or navigates the browser given back in *newWindow.
    virtual void NewWindow3(IDispatch** /*newWindow*/, VARIANT_BOOL*& /*cancel*/, DWORD /*flags*/, BSTR /*urlContext*/,
                            BSTR /*url*/)
    {
    }

    // The page's `external` object. The control asks its handler first; a handler that answers
    // nothing (this default) leaves `external` to the control's own dispatch interface.
    virtual HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** /*external*/) { return E_NOTIMPL; }
};

}  // namespace DuiLib
