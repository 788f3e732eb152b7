// The base of the client's own skinned windows (the framed game window, the floating close
// buttons): a deferred close, a ready flag set by a child browser, and two hooks for subclasses.
// A BaseWindow deletes itself when its native window is gone, once no handler of it runs.
#pragma once

#include "ClientResources.h"
#include "HandlerNesting.h"

#include <UIlib.h>

class BaseWindow : public DuiLib::WindowImplBase {
public:
    // Hides the window now and closes it 200 ms later, so a closing click finishes first.
    void HideAndClose();
    bool IsReady() const { return ready; }

protected:
    static const UINT_PTR kCloseTimer = 100;

    // A handler may run a modal loop (the game window's closing question): a close that comes
    // inside it waits until the outermost handler has returned, and so does the object's deletion.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;
    DuiLib::CDuiString GetSkinFolder() override { return L""; }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override { return DuiLib::UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(IDR_CLIENT_SKIN); }
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

    // Application messages this base does not take itself. A WM_CLIENT_OPEN_SERVICE_URL arrives
    // here only for an address that is no service page, as a copy this hook owns; the default
    // frees it.
    virtual LRESULT OnAppMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Timers of this window; the default closes the window on the close timer and leaves every
    // other timer to the kit.
    virtual LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    LRESULT OnServicePageMessage(WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    bool ready = false;
    HandlerNesting handlers;
};
