/*
 * Passes the page control's browser events to the owner window as posted messages, and answers the
 * control's request for the page's external object.
 */
#include "WebBrowserEvent.h"

#include "LoaderWindowMessages.h"

#include <WebAddressInShell.h>

#include <urlmon.h>

CWebBrowserEvent::CWebBrowserEvent(HWND hOwnerWnd) : m_hOwnerWnd(hOwnerWnd) {}

void CWebBrowserEvent::NavigateError(IDispatch*, VARIANT*&, VARIANT*&, VARIANT*& statusCode, VARIANT_BOOL*&)
{
    // Any other failure, and a status that is not a 32-bit integer, is ignored.
    if (!statusCode || statusCode->vt != VT_I4 || statusCode->lVal != static_cast<LONG>(INET_E_RESOURCE_NOT_FOUND))
        return;
    // This flag is never cleared, so after one such failure DocumentComplete stays silent for the
    // rest of this handler's life.
    m_bNavigateError = true;
    PostMessageW(m_hOwnerWnd, UM_NETWORK_ERROR, 0, 0);
}

void CWebBrowserEvent::DocumentComplete(IDispatch*, VARIANT*&)
{
    if (!m_bNavigateError)
        PostMessageW(m_hOwnerWnd, UM_PAGE_READY, 0, 0);
}

void CWebBrowserEvent::NewWindow3(IDispatch**, VARIANT_BOOL*& cancel, DWORD, BSTR, BSTR url)
{
    // Cancelling keeps the control from opening a window of its own. A null address is passed on
    // as an empty string.
    if (cancel)
        *cancel = VARIANT_TRUE;
    OpenWebAddressInShell(url ? url : L"");
}

HRESULT CWebBrowserEvent::GetExternal(IDispatch** external)
{
    if (!external)
        return E_POINTER;
    *external = m_pExternal;
    if (!m_pExternal)
        return E_NOTIMPL;
    // The caller now owns one reference.
    m_pExternal->AddRef();
    return S_OK;
}
