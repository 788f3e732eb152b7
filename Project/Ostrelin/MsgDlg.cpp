#include "MsgDlg.h"

#include "ClientResources.h"

using namespace DuiLib;

DUI_BEGIN_MESSAGE_MAP(MsgDlg, WindowImplBase)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, MsgDlg::OnClick)
DUI_END_MESSAGE_MAP()

LPCTSTR MsgDlg::GetResourceID() const
{
    return MAKEINTRESOURCE(IDR_CLIENT_SKIN);
}

void MsgDlg::InitWindow()
{
    // The dialog's images live in a zip beside the program. The kit keeps one zip for every
    // window; each window of the client names its own again when it is made.
    CPaintManagerUI::SetResourceZip(GetZIPFileName().GetData(), false);
    btnCancel = static_cast<CButtonUI*>(m_PaintManager.FindControl(L"btnCancel"));
    btnOk = static_cast<CButtonUI*>(m_PaintManager.FindControl(L"btnOk"));
    CenterWindow();
    SetIcon(IDI_CLIENT_ICON);
}

void MsgDlg::OnClick(TNotifyUI& msg)
{
    if (msg.pSender != nullptr && (msg.pSender == btnCancel || msg.pSender == btnOk))
        Close(IDOK);
}

LRESULT MsgDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A double click on the caption area must not maximise or restore the dialog.
    if (uMsg == WM_NCLBUTTONDBLCLK)
        return 0;
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT MsgDlg::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if ((wParam & 0xFFF0) != SC_CLOSE)
        return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
    Close(IDOK);
    bHandled = TRUE;
    return 0;
}

LRESULT MsgDlg::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}
