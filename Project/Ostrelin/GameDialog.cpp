/*
 * Runs the framed game window. InitWindow finds the title-bar controls and creates a hidden
 * browser window over this one. After that, every move or resize keeps the browser just below the
 * title bar and lines the buttons up from the right edge. Maximise and restore share one slot and
 * swap with the window's zoomed state. Closing goes through CloseGame: by the button after a
 * confirmation, or by the system close command without one. Destruction posts the quit message
 * that ends the program's loop.
 */
#include "GameDialog.h"

#include "BrowserDlg.h"
#include "ClientCommon.h"
#include "ClientResources.h"

using namespace DuiLib;

namespace {

const int kTitleBarHeight = 23;
const int kButtonWidth = 26;

template <class Control>
Control* Find(CPaintManagerUI& manager, const wchar_t* name)
{
    return static_cast<Control*>(manager.FindControl(name));
}

void Show(CControlUI* control, bool show)
{
    if (control)
        control->SetVisible(show);
}

}  // namespace

GameDialog::GameDialog(std::string url) : url(std::move(url)) {}

void GameDialog::InitWindow()
{
    btnClose = Find<CButtonUI>(m_PaintManager, L"btnClose");
    btnMin = Find<CButtonUI>(m_PaintManager, L"btnMin");
    btnMax = Find<CButtonUI>(m_PaintManager, L"btnMax");
    btnRestore = Find<CButtonUI>(m_PaintManager, L"btnRestore");
    labelLogo = Find<CLabelUI>(m_PaintManager, L"labelLogo");
    labelName = Find<CLabelUI>(m_PaintManager, L"labelName");
    if (labelName)
        labelName->SetText(L"Vemoland");
    if (labelLogo) {
        // The logo is read from beside the program, not from the skin.
        std::wstring folder = GetModuleDir();
        EnsureTrailingSlash(folder);
        labelLogo->SetBkImage((L"file='" + folder + L"image\\logo.png'").c_str());
    }
    // PlaceTitleButtons later shows one button of the maximise and restore pair, chosen by the
    // window's zoomed state.
    Show(btnMax, false);
    SetIcon(IDI_CLIENT_ICON);
    CreateChildBrowser(m_hWnd, url);
}

void GameDialog::CreateChildBrowser(HWND hWnd, const std::string& pageUrl)
{
    RECT window = {};
    ::GetWindowRect(hWnd, &window);
    childBrowser = new BrowserDlg(hWnd, true);
    // The browser takes this window's screen rectangle and is hidden at first; ResizeChild then
    // moves it below the title bar.
    childBrowser->Create(hWnd, L"", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, window);
    childBrowser->ShowWindow(false);
    // The page request carried the address in the ANSI code page; the browser takes UTF-8.
    childBrowser->LoadUrl(WideToUtf8(AnsiToWide(pageUrl)));
}

void GameDialog::ResizeChild()
{
    if (!childBrowser)
        return;
    // Both rectangles are in screen coordinates: for a window from top 100 to bottom 700, the
    // browser starts at 123 and is 577 pixels high.
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(childBrowser->GetHWND(), nullptr, window.left, window.top + kTitleBarHeight,
                   window.right - window.left, window.bottom - (window.top + kTitleBarHeight),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void GameDialog::PlaceTitleButtons()
{
    if (!btnClose)
        return;
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left;
    // Buttons are placed by their right edge: for a width of 800, close spans 774 to 800, restore
    // or maximise 748 to 774, and minimise 722 to 748.
    const auto place = [](CControlUI* control, int right) {
        if (control)
            control->SetPos(RECT{right - kButtonWidth, 0, right, kTitleBarHeight});
    };
    place(btnClose, width);
    place(btnMin, width - 2 * kButtonWidth);
    place(btnRestore, width - kButtonWidth);
    place(btnMax, width - kButtonWidth);
    ShowMaximized(::IsZoomed(m_hWnd) != FALSE);
}

void GameDialog::ShowMaximized(bool maximized)
{
    Show(btnRestore, maximized);
    Show(btnMax, !maximized);
}

void GameDialog::Maximize()
{
    SendSysCommand(SC_MAXIMIZE);
    ShowMaximized(true);
}

LRESULT GameDialog::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        ResizeChild();
        PlaceTitleButtons();
        break;
    // This message is handled here and not passed on, so a caption double click toggles through
    // the same commands as the buttons and keeps the pair in step.
    case WM_NCLBUTTONDBLCLK: {
        const bool maximized = ::IsZoomed(m_hWnd) != FALSE;
        SendSysCommand(maximized ? SC_RESTORE : SC_MAXIMIZE);
        ShowMaximized(!maximized);
        return 0;
    }
    }
    return BaseWindow::HandleMessage(uMsg, wParam, lParam);
}

void GameDialog::OnClick(TNotifyUI& msg)
{
    if (msg.pSender == btnClose) {
        // The question's loop ran the thread's messages: a window destroyed meanwhile is left alone.
        if (ConfirmClose() == IDOK && ::IsWindow(m_hWnd))
            CloseGame();
    } else if (msg.pSender == btnMin) {
        SendSysCommand(SC_MINIMIZE);
    } else if (msg.pSender == btnMax) {
        ShowMaximized(true);
        SendSysCommand(SC_MAXIMIZE);
    } else if (msg.pSender == btnRestore) {
        ShowMaximized(false);
        SendSysCommand(SC_RESTORE);
    }
}

int GameDialog::ConfirmClose()
{
    return ::MessageBoxW(m_hWnd, L"是否要关闭游戏？", L"Vemoland", MB_OKCANCEL | MB_SYSTEMMODAL);
}

void GameDialog::CloseGame()
{
    // The browser is told to close first, and the pointer is cleared so that ResizeChild and any
    // later close skip it.
    if (childBrowser) {
        childBrowser->CloseAll();
        childBrowser = nullptr;
    }
    HideAndClose();
}

void GameDialog::SendSysCommand(WPARAM command)
{
    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
}

// Posting the quit message ends the message loop the program runs, so the program ends with this
// window.
LRESULT GameDialog::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    ::PostQuitMessage(0);
    return BaseWindow::OnDestroy(uMsg, wParam, lParam, bHandled);
}

LRESULT GameDialog::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    ResizeChild();
    // The kit still lays its controls out for the new size.
    return BaseWindow::OnSize(uMsg, wParam, lParam, bHandled);
}

LRESULT GameDialog::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The low four bits of a system command belong to the system, so they are masked off before
    // comparing; a close, Alt+F4 included, skips the confirmation.
    if ((wParam & 0xFFF0) != SC_CLOSE)
        return BaseWindow::OnSysCommand(uMsg, wParam, lParam, bHandled);
    CloseGame();
    bHandled = TRUE;
    return 0;
}
