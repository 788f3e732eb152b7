// The loader's handler of the page control's browser events: it tells the main window when the
// page is ready or its server cannot be reached, and keeps new windows out of the page control.
#pragma once

#include <UIlib.h>

class CWebBrowserEvent : public DuiLib::CWebBrowserEventHandler {
public:
    explicit CWebBrowserEvent(HWND hOwnerWnd);

    // INET_E_RESOURCE_NOT_FOUND: UM_NETWORK_ERROR; from then on no document counts as ready.
    void NavigateError(IDispatch* browser, VARIANT*& url, VARIANT*& targetFrameName, VARIANT*& statusCode,
                       VARIANT_BOOL*& cancel) override;
    // UM_PAGE_READY, once per completed document (frames included), unless a navigation failed.
    void DocumentComplete(IDispatch* browser, VARIANT*& url) override;
    // No new browser window: a web address opens in the system's browser, anything else is refused.
    void NewWindow3(IDispatch** newWindow, VARIANT_BOOL*& cancel, DWORD flags, BSTR urlContext, BSTR url) override;
    // The page's `external` object, which the control asks its event handler for: the page control
    // itself, whose dispatch interface carries the page bridge (SetExternal).
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;

    // The control whose dispatch interface is the page's `external`; borrowed, it outlives this
    // handler's use by the control.
    void SetExternal(IDispatch* external) { m_pExternal = external; }

private:
    HWND m_hOwnerWnd;
    bool m_bNavigateError = false;
    IDispatch* m_pExternal = nullptr;
};
