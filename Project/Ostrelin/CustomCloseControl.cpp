/*
 * Builds the floating minimise and close buttons in code on the skin's layout and turns their
 * clicks into posts to the owner window. A close through the close button, the system menu or
 * Close() first sets `closing`. OnDestroy then ends the message loop, so the flag must be set
 * before the window is destroyed.
 */
#include "CustomCloseControl.h"

#include "ClientMessages.h"

using namespace DuiLib;

namespace {

// One button's name, tooltip, x offset inside the layout and its four state images.
struct ButtonLook {
    const wchar_t* name;
    const wchar_t* tooltip;
    int left;
    const wchar_t* normal;
    const wchar_t* hot;
    const wchar_t* pushed;
    const wchar_t* focused;
};

const ButtonLook kMinimise = {
    L"btnMin", L"最小化", 0, L"btn_newmin.png", L"btn_newmin_hover.png", L"btn_newmin_hover.png", L"btn_newmin.png"};
const ButtonLook kClose = {L"btnClose", L"关闭", 24, L"btn_newclose.png", L"btn_newclose_hover.png", L"", L""};

CButtonUI* AddButton(CContainerUI* layout, const ButtonLook& look)
{
    if (!layout)
        return nullptr;
    auto* button = new CButtonUI;
    button->SetName(look.name);
    button->SetToolTip(look.tooltip);
    button->SetFloat(true);
    // Each button is 24 wide, so minimise at 0 and close at 24 sit side by side.
    button->SetFixedXY(SIZE{look.left, 0});
    button->SetFixedWidth(24);
    button->SetFixedHeight(24);
    button->SetFont(0);
    button->SetBkColor(0xFF000000);
    button->SetNormalImage(look.normal);
    button->SetHotImage(look.hot);
    button->SetPushedImage(look.pushed);
    button->SetFocusedImage(look.focused);
    layout->Add(button);
    return button;
}

}  // namespace

void CustomCloseControl::Close()
{
    closing = true;
    HideAndClose();
}

LRESULT CustomCloseControl::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A double click would maximise the little window over the page.
    if (uMsg == WM_NCLBUTTONDBLCLK)
        return 0;
    return BaseWindow::HandleMessage(uMsg, wParam, lParam);
}

void CustomCloseControl::InitWindow()
{
    // Without a "mainVertical" container in the skin, AddButton returns null and no button is
    // shown.
    auto* layout = static_cast<CContainerUI*>(m_PaintManager.FindControl(L"mainVertical"));
    btnMin = AddButton(layout, kMinimise);
    btnClose = AddButton(layout, kClose);
    CenterWindow();
}

void CustomCloseControl::OnClick(TNotifyUI& msg)
{
    if (msg.pSender == btnClose) {
        // Set before posting, so the owner's later destruction of this window also quits the loop.
        closing = true;
        ::PostMessageW(owner, WM_CLIENT_CLOSE_ALL, 0, 0);
    } else if (msg.pSender == btnMin) {
        ::PostMessageW(owner, WM_CLIENT_MINIMIZE, 0, 0);
    }
}

LRESULT CustomCloseControl::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (closing)
        ::PostQuitMessage(0);
    return BaseWindow::OnDestroy(uMsg, wParam, lParam, bHandled);
}

LRESULT CustomCloseControl::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The system keeps the low four bits of wParam for itself, so they are masked off before
    // comparing.
    if ((wParam & 0xFFF0) != SC_CLOSE)
        return BaseWindow::OnSysCommand(uMsg, wParam, lParam, bHandled);
    Close();
    bHandled = TRUE;
    return 0;
}
