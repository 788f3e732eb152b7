// The one-entry context menu, the key F2 and the developer-tools window.
#include "CefClientHandler.h"

namespace {

const int MENU_ID_DEVTOOLS = MENU_ID_USER_FIRST + 2;

}  // namespace

void CefClientHandler::OnBeforeContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>,
                                           CefRefPtr<CefMenuModel> model)
{
    model->Clear();
    model->AddItem(MENU_ID_DEVTOOLS, L"开发者工具");
}

bool CefClientHandler::OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                                            CefRefPtr<CefContextMenuParams>, int commandId, cef_event_flags_t)
{
    if (commandId != MENU_ID_DEVTOOLS)
        return false;
    ShowDevToolsWindow(browser);
    return true;
}

// F2 opens the tools whatever modifier keys are held; every other key is the page's.
bool CefClientHandler::OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle)
{
    if (event.type != KEYEVENT_RAWKEYDOWN || event.windows_key_code != VK_F2)
        return false;
    ShowDevToolsWindow(browser);
    return true;
}

void CefClientHandler::ShowDevToolsWindow(CefRefPtr<CefBrowser> browser)
{
    CefRefPtr<CefBrowserHost> host = browser->GetHost();
    if (host->HasDevTools())
        return;
    CefWindowInfo windowInfo;
    windowInfo.SetAsPopup(nullptr, "DevTools");
    host->ShowDevTools(windowInfo, this, CefBrowserSettings(), CefPoint());
}
