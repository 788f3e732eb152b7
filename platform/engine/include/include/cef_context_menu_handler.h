// The context menu of a browser, which the handler may change before it shows.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_menu_model.h"

// Where the menu was asked for.
class CefContextMenuParams : public virtual CefBaseRefCounted {
public:
    virtual int GetXCoord() = 0;
    virtual int GetYCoord() = 0;
};

// Given to a handler that shows the menu itself.
class CefRunContextMenuCallback : public virtual CefBaseRefCounted {
public:
    virtual void Continue(int commandId, cef_event_flags_t eventFlags) = 0;
    virtual void Cancel() = 0;
};

class CefContextMenuHandler : public virtual CefBaseRefCounted {
public:
    // UI thread, before every context menu; the handler may change the model.
    virtual void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model)
    {
        (void)browser, (void)frame, (void)params, (void)model;
    }
    // UI thread. Return true to show the menu yourself and answer through the callback;
    // false lets the engine show it as a system menu.
    virtual bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model,
                                CefRefPtr<CefRunContextMenuCallback> callback)
    {
        (void)browser, (void)frame, (void)params, (void)model, (void)callback;
        return false;
    }
    // UI thread. True when the handler carried the command out.
    virtual bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                      CefRefPtr<CefContextMenuParams> params, int commandId,
                                      cef_event_flags_t eventFlags)
    {
        (void)browser, (void)frame, (void)params, (void)commandId, (void)eventFlags;
        return false;
    }
};
