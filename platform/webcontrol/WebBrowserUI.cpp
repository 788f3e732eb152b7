/*
 * Fits the browser host into the window kit as a control. Layout attributes go to the host's
 * setters. The browser is made in DoInit unless creation is delayed; otherwise it is made when the
 * control is shown after init. Navigate2 takes a null address as empty and logs a start that
 * fails, with its HRESULT.
 */
#include "WebBrowserUI.h"

#include "WebControlLog.h"

#include <cwchar>

namespace {

bool IsTrue(LPCTSTR value)
{
    // The comparison ignores case, so "TRUE" counts; null or any other text, "1" included, gives
    // false.
    return value && _wcsicmp(value, L"true") == 0;
}

}  // namespace

namespace DuiLib {

CWebBrowserUI::CWebBrowserUI() = default;
CWebBrowserUI::~CWebBrowserUI() = default;

void CWebBrowserUI::Navigate2(LPCTSTR lpszUrl)
{
    const std::wstring url = lpszUrl ? lpszUrl : L"";
    const HRESULT hr = CWebBrowserHost::Navigate2(url);
    if (FAILED(hr))
        webcontrol::LogWebControl(L"cannot open \"" + url + L"\": error " + std::to_wstring(hr));
}

LPCTSTR CWebBrowserUI::GetClass() const
{
    return L"WebBrowserUI";
}

LPVOID CWebBrowserUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && _wcsicmp(pstrName, DUI_CTR_WEBBROWSER) == 0)
        return static_cast<CWebBrowserUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

void CWebBrowserUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_wcsicmp(pstrName, L"homepage") == 0)
        SetHomePage(pstrValue ? pstrValue : L"");
    else if (_wcsicmp(pstrName, L"autonavi") == 0)
        SetAutoNavigation(IsTrue(pstrValue));
    else if (_wcsicmp(pstrName, L"delaycreate") == 0)
        SetDelayCreate(IsTrue(pstrValue));
    else if (_wcsicmp(pstrName, L"cafile") == 0)
        SetCaFile(pstrValue ? pstrValue : L"");
    else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

void CWebBrowserUI::DoInit()
{
    if (!m_bDelayCreate)
        CreateBrowser();
}

void CWebBrowserUI::SetVisible(bool bVisible)
{
    CControlUI::SetVisible(bVisible);
    // IsVisible is read after the base call because that call settles the state. Before init,
    // creation is left to DoInit.
    if (bVisible && m_bInited && IsVisible())
        CreateBrowser();
}

}  // namespace DuiLib
