// CWebBrowserHost's IDocHostUIHandler: the page's `external` is the control's IDispatch; for every
// other question the browser keeps its own behaviour.
#include "WebBrowserHost.h"

// S_FALSE lets the browser show its own context menu.
HRESULT CWebBrowserHost::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    return S_FALSE;
}
// E_NOTIMPL leaves the browser's default host settings.
HRESULT CWebBrowserHost::GetHostInfo(DOCHOSTUIINFO*)
{
    return E_NOTIMPL;
}
// S_FALSE lets the browser show its own menus and toolbars.
HRESULT CWebBrowserHost::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                IOleInPlaceUIWindow*)
{
    return S_FALSE;
}
HRESULT CWebBrowserHost::HideUI()
{
    return S_OK;
}
HRESULT CWebBrowserHost::UpdateUI()
{
    return S_OK;
}
HRESULT CWebBrowserHost::EnableModeless(WINBOOL)
{
    return S_OK;
}
HRESULT CWebBrowserHost::OnDocWindowActivate(WINBOOL)
{
    return S_OK;
}
HRESULT CWebBrowserHost::OnFrameWindowActivate(WINBOOL)
{
    return S_OK;
}
HRESULT CWebBrowserHost::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL)
{
    return S_OK;
}
// S_FALSE leaves the keystroke to the browser.
HRESULT CWebBrowserHost::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return S_FALSE;
}

// Clears the out parameter so a caller never reads garbage.
HRESULT CWebBrowserHost::GetOptionKeyPath(LPOLESTR* key, DWORD)
{
    if (key)
        *key = nullptr;
    return E_NOTIMPL;
}

HRESULT CWebBrowserHost::GetDropTarget(IDropTarget*, IDropTarget** replacement)
{
    if (replacement)
        *replacement = nullptr;
    return E_NOTIMPL;
}

// Prefers the handler's external object and falls back to this host's own IDispatch, AddRef'd for
// the caller. A null handler result also triggers the fallback.
HRESULT CWebBrowserHost::GetExternal(IDispatch** external)
{
    if (!external)
        return E_POINTER;
    *external = nullptr;
    if (handler_ && SUCCEEDED(handler_->GetExternal(external)) && *external)
        return S_OK;
    *external = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

// S_FALSE keeps the URL unchanged.
HRESULT CWebBrowserHost::TranslateUrl(DWORD, LPWSTR, LPWSTR* urlOut)
{
    if (urlOut)
        *urlOut = nullptr;
    return S_FALSE;
}

// S_FALSE keeps the original data object.
HRESULT CWebBrowserHost::FilterDataObject(IDataObject*, IDataObject** replacement)
{
    if (replacement)
        *replacement = nullptr;
    return S_FALSE;
}
