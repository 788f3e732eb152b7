// The floating minimise and close buttons over the top-right corner of the sign-in window, whose
// page fills the window completely. The control only posts to its owner; the owner does the work
// and keeps the control in place.
#pragma once

#include "BaseWindow.h"

class CustomCloseControl : public BaseWindow {
public:
    // The window that receives WM_CLIENT_MINIMIZE and WM_CLIENT_CLOSE_ALL.
    void SetOwner(HWND owner) { this->owner = owner; }
    // Closing the control this way ends the client once the control is gone. (The kit's own
    // Close(code), reached as CWindowWnd::Close, closes it without ending the client.)
    void Close();

protected:
    LPCTSTR GetWindowClassName() const override { return L"close"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    DuiLib::CDuiString GetSkinFile() override { return L"ControlCloseWnd.xml"; }
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    HWND owner = nullptr;
    bool closing = false;
    DuiLib::CButtonUI* btnClose = nullptr;
    DuiLib::CButtonUI* btnMin = nullptr;
};
