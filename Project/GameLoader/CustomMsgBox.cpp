/*
 * Implements the modal message box. ShowMsgBox creates it over an owner, sets its text, centres it
 * and runs ShowModal. The click handler maps the two buttons to results through CloseWith, which
 * posts WM_CLOSE to the box and, if asked, to its owner. InitWindow has to run first, because
 * OnClick compares the sender with the button pointers it looks up.
 */
#include "CustomMsgBox.h"

#include "LoaderPlatformGlue.h"

#include <memory>

using namespace DuiLib;

DUI_BEGIN_MESSAGE_MAP(CustomMsgBox, WindowImplBase)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, CustomMsgBox::OnClick)
DUI_END_MESSAGE_MAP()

void CustomMsgBox::SetTip(const std::wstring& text)
{
    if (CControlUI* line = m_PaintManager.FindControl(L"labelTip"))
        line->SetText(text.c_str());
}

void CustomMsgBox::InitWindow()
{
    AttachWindowShadow(m_hWnd);
    m_pBtnClose = static_cast<CButtonUI*>(m_PaintManager.FindControl(L"btnClose"));
    m_pBtnOk = static_cast<CButtonUI*>(m_PaintManager.FindControl(L"btnOk"));
}

LRESULT CustomMsgBox::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A double click on the caption area must not maximise or restore the box.
    if (uMsg == WM_NCLBUTTONDBLCLK)
        return 0;
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CustomMsgBox::OnClick(TNotifyUI& msg)
{
    if (msg.pSender == nullptr)
        return;
    if (msg.pSender == m_pBtnClose)
        CloseWith(IDCLOSE, true);
    else if (msg.pSender == m_pBtnOk)
        CloseWith(IDOK, m_bCloseOwner);
}

void CustomMsgBox::CloseWith(UINT result, bool closeOwner)
{
    // The owner is read before anything is posted, while the box's handle still names a window.
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (IsWindow(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, result, 0);
    if (closeOwner)
        ::PostMessageW(owner, WM_CLOSE, 0, 0);
}

UINT ShowMsgBox(HWND owner, const std::wstring& text)
{
    auto box = std::make_unique<CustomMsgBox>();
    // A failed create returns 0, which is the same result as a box that closed some other way.
    if (!box->Create(owner, L"CustomMsgBox", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 0))
        return 0;
    if (!text.empty())
        box->SetTip(text);
    box->CenterWindow();

    // The handle is kept before ShowModal because the box can be destroyed while the modal loop
    // runs.
    const HWND handle = box->GetHWND();
    const UINT result = box->ShowModal();
    // A quit message can end the loop while the box is still up; its object must not outlive it.
    if (IsWindow(handle))
        DestroyWindow(handle);
    return result;
}
