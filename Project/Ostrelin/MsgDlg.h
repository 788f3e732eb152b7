// The client's confirmation window: a title, a warning icon, a message line and OK. Its buttons
// and the window's close command all close it with IDOK.
#pragma once

#include <UIlib.h>

// The kit's DUI_DECLARE_MESSAGE_MAP() names these two types without their namespace.
using DuiLib::DUI_MSGMAP;
using DuiLib::DUI_MSGMAP_ENTRY;

class MsgDlg : public DuiLib::WindowImplBase {
public:
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"CustomMsgBoxClass"; }
    DuiLib::CDuiString GetSkinFolder() override { return L""; }
    DuiLib::CDuiString GetSkinFile() override { return L"CustomMsgBox.xml"; }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override { return DuiLib::UILIB_ZIPRESOURCE; }
    DuiLib::CDuiString GetZIPFileName() const override { return L"OstrelinRes.zip"; }
    LPCTSTR GetResourceID() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    DuiLib::CButtonUI* btnCancel = nullptr;  // the client's layout has none
    DuiLib::CButtonUI* btnOk = nullptr;

    DUI_DECLARE_MESSAGE_MAP()
};
