// CDialogBuilder: makes a control tree from an XML layout; the process-wide control registry
// through which controls from other libraries (the web control) are made by their layout tag.
#pragma once

#include "uikit/UIControl.h"

namespace DuiLib {

using CreateControlFn = CControlUI* (*)();

// Tags a layout may use beyond the stock ones. A tag compares without regard to case. Registering
// a tag again replaces its function; registering a stock tag overrides the stock control.
class CControlFactory {
public:
    static void RegisterControl(LPCTSTR pstrTag, CreateControlFn pfnCreate);
    static void UnregisterControl(LPCTSTR pstrTag);
    static bool IsRegistered(LPCTSTR pstrTag);
    // The registered control for the tag, else the stock one, else null.
    static CControlUI* CreateControl(LPCTSTR pstrTag);
};

// Registers a tag at program start, from a static object. Put it in the source file that also
// defines the control's methods, so that the linker keeps it whenever the control is used:
//   UIKIT_REGISTER_CONTROL(WebBrowser, CWebBrowserUI)
#define UIKIT_REGISTER_CONTROL(tag, Class) \
    static const bool uikit_registered_##tag = [] { \
        ::DuiLib::CControlFactory::RegisterControl(L## #tag, []() -> ::DuiLib::CControlUI* { return new Class; }); \
        return true; \
    }()

class CPaintManagerUI;

class CDialogBuilder {
public:
    // Builds the layout file (read through CPaintManagerUI::LoadResourceFile: the resource zip or
    // disk) or, when xml begins with "<", the XML text itself. For each tag the callback is asked
    // first, then the registry and the stock controls. The <Window> element's settings go to the
    // manager. Null, with a log line naming the file and the reason, when the file is missing, the
    // XML is damaged or a tag is unknown; nothing is leaked then.
    CControlUI* Create(LPCTSTR xml, LPCTSTR type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
    // The reason of the last failure (empty after success).
    const std::wstring& GetLastErrorMessage() const;

private:
    std::wstring m_sError;
};

}  // namespace DuiLib
