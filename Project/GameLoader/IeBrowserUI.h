// The loader's page control: the web control whose `external` object carries the game page's
// script bridge, external.g_callCppFunc (PageScriptBridge.h). Made for the skin's tag "IeBrowser".
#pragma once

#include <UIlib.h>

#include <string>

class CIeBrowserUI : public DuiLib::CWebBrowserUI {
public:
    // Requests go to `hOwnerWnd` as posted messages.
    explicit CIeBrowserUI(HWND hOwnerWnd);
    ~CIeBrowserUI() override;

    // The host (with its port, if any) whose https documents may make requests; a document of any
    // other site, inside the game page or not, is refused. The build's game page host by default.
    void SetGamePageHost(const std::wstring& host) { m_strGamePageHost = host; }

    // "g_callCppFunc" (exact) is DISPID_CALLCPPFUNC; every other name is unknown.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    // DISPID_CALLCPPFUNC with exactly one argument is a request, answered "{}"; every other call is
    // the base control's (the browser's events among them).
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override;

private:
    bool IsFromGamePage() const;

    HWND m_hOwnerWnd;
    std::wstring m_strGamePageHost;
};

// True for an https address without a user name or password whose host and port, as libcurl reads
// them, are those of `host` (a host name with an optional port; none means 443).
bool IsAddressOfHost(const std::wstring& url, const std::wstring& host);
