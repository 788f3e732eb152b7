// CWebBrowserHost's IDispatch: the browser's events mapped onto the event handler.
#include "WebBrowserHost.h"

#include <exdispid.h>

namespace {

// Requires the exact argument count and each vt in order, first listed type at rgvarg[0], the last
// argument. The lists below match the arrays the Fire functions in BrowserEvents.cpp build.
bool HasTypes(const DISPPARAMS* params, std::initializer_list<VARTYPE> reversed)
{
    if (!params || params->cArgs != reversed.size() || !params->rgvarg)
        return false;
    UINT i = 0;
    for (VARTYPE type : reversed) {
        if (params->rgvarg[i++].vt != type)
            return false;
    }
    return true;
}

const VARTYPE kVariantRef = VT_VARIANT | VT_BYREF;

}  // namespace

// Offers no type information, so callers can reach members only through Invoke.
HRESULT CWebBrowserHost::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CWebBrowserHost::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

// Marks every name unknown, which is why a call through this host's own external object fails at
// the lookup.
HRESULT CWebBrowserHost::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids)
{
    for (UINT i = 0; ids && i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

// Ignores flags, result and exception slots; every call goes through ForwardEvent.
HRESULT CWebBrowserHost::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    return ForwardEvent(id, params);
}

// A wrong argument layout returns DISP_E_TYPEMISMATCH without reaching the handler. With no
// handler the event still succeeds, and any other DISPID gives DISP_E_MEMBERNOTFOUND.
HRESULT CWebBrowserHost::ForwardEvent(DISPID id, DISPPARAMS* params)
{
    switch (id) {
    case DISPID_NAVIGATEERROR:
        if (!HasTypes(params, {VT_BOOL | VT_BYREF, kVariantRef, kVariantRef, kVariantRef, VT_DISPATCH}))
            return DISP_E_TYPEMISMATCH;
        if (handler_) {
            VARIANT* a = params->rgvarg;
            // Passes the arguments to the handler in declared order, reversed from rgvarg.
            handler_->NavigateError(a[4].pdispVal, a[3].pvarVal, a[2].pvarVal, a[1].pvarVal, a[0].pboolVal);
        }
        return S_OK;
    case DISPID_DOCUMENTCOMPLETE:
        if (!HasTypes(params, {kVariantRef, VT_DISPATCH}))
            return DISP_E_TYPEMISMATCH;
        if (handler_)
            handler_->DocumentComplete(params->rgvarg[1].pdispVal, params->rgvarg[0].pvarVal);
        return S_OK;
    case DISPID_NEWWINDOW3:
        if (!HasTypes(params, {VT_BSTR, VT_BSTR, VT_I4, VT_BOOL | VT_BYREF, VT_DISPATCH | VT_BYREF}))
            return DISP_E_TYPEMISMATCH;
        if (handler_) {
            VARIANT* a = params->rgvarg;
            handler_->NewWindow3(a[4].ppdispVal, a[3].pboolVal, static_cast<DWORD>(a[2].lVal), a[1].bstrVal,
                                 a[0].bstrVal);
        }
        return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}
