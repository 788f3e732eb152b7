// The loader's handler of the page control's browser events: it tells the main window when the
// page is ready or its server cannot be reached, and keeps new windows out of the page control.
#pragma once

#include <WebBrowserEventHandler.h>

class CWebBrowserEvent : public CWebBrowserEventHandler {
public:
    explicit CWebBrowserEvent(HWND hOwnerWnd);

    // INET_E_RESOURCE_NOT_FOUND: UM_NETWORK_ERROR; from then on no document counts as ready.
    void NavigateError(IDispatch* browser, VARIANT* url, VARIANT* targetFrameName, VARIANT* statusCode,
                       VARIANT_BOOL* cancel) override;
    // UM_PAGE_READY, once per completed document (frames included), unless a navigation failed.
    void DocumentComplete(IDispatch* browser, VARIANT* url) override;
    // No new browser window: a web address opens in the system's browser, anything else is refused.
    void NewWindow3(IDispatch** newWindow, VARIANT_BOOL* cancel, DWORD flags, BSTR urlContext, BSTR url) override;

private:
    HWND m_hOwnerWnd;
    bool m_bNavigateError = false;
};
