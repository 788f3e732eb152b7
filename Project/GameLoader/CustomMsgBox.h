// The loader's modal message box: a title, a warning icon, one line of text, OK and a close button.
// Both buttons also close the window below the box.
#pragma once

#include "LoaderResources.h"

#include <UIlib.h>

#include <string>

// The kit's DUI_DECLARE_MESSAGE_MAP() names these two types without their namespace.
using DuiLib::DUI_MSGMAP;
using DuiLib::DUI_MSGMAP_ENTRY;

class CustomMsgBox : public DuiLib::WindowImplBase {
public:
    CustomMsgBox() = default;

    // The box's one line of text (the layout's "labelTip").
    void SetTip(const std::wstring& text);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"CustomMsgBoxClass"; }
    DuiLib::CDuiString GetSkinFolder() override { return L""; }
    DuiLib::CDuiString GetSkinFile() override { return L"CustomMsgBox.xml"; }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override { return DuiLib::UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(IDR_LOADER_SKIN); }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

private:
    // Posts WM_CLOSE with `result` to the box and, when asked, WM_CLOSE to its owner.
    void CloseWith(UINT result, bool closeOwner);

    DuiLib::CButtonUI* m_pBtnClose = nullptr;
    DuiLib::CButtonUI* m_pBtnOk = nullptr;
    bool m_bCloseOwner = true;

    DUI_DECLARE_MESSAGE_MAP()
};

// Shows the box over `owner` with `text` and runs it modally on the calling thread. The result is
// IDOK for OK, IDCLOSE for the close button and 0 when the box went another way (the system's
// close command, a quit message). A quit message that ends the box is posted again for the outer loop.
UINT ShowMsgBox(HWND owner, const std::wstring& text);
