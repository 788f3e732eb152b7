// CWebBrowserUI: the web control as a control of the window kit, in the kit's namespace and reached
// through the kit's main header <UIlib.h> by a program that links the web control; made from the layout tag
// "WebBrowser" (or by a window's builder callback, for a program's own derived control).
// Layout attributes: "homepage" (the address the browser opens when it is made), "autonavi"
// ("true": open the home page by itself), "delaycreate" ("false": make the browser as soon as the
// control is in a window; otherwise when it is first shown or first used), "cafile" (CA bundle for
// https pages). Everything else is CWebBrowserHost's (WebBrowserHost.h).
#pragma once

#include "WebBrowserHost.h"

#include <UIlib.h>

namespace DuiLib {

class CWebBrowserUI : public CControlUI, public CWebBrowserHost {
public:
    CWebBrowserUI();
    ~CWebBrowserUI() override;

    // Opens the address; a navigation that cannot start is logged (LogWebControl), its failure
    // otherwise reported by NavigateError.
    void Navigate2(LPCTSTR lpszUrl);

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoInit() override;
    void SetVisible(bool bVisible = true) override;

    void SetDelayCreate(bool delay) { m_bDelayCreate = delay; }
    bool IsDelayCreate() const { return m_bDelayCreate; }

private:
    bool m_bDelayCreate = true;
};

}  // namespace DuiLib
