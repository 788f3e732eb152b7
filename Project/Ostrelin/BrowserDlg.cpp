/*
 * Hosts one embedded browser in a kit window and acts on what the browser module posts. When a
 * page finishes loading, the browser is fitted and a 400 ms timer then shows the window and tells
 * the owner it is ready. Messages carrying a string are taken, and so freed, in every branch, and
 * other application messages go on to the owner. CloseAll is the way out that ends the program: it
 * closes the buttons and the browser, sets closing and leaving, and starts a 200 ms timer that
 * closes the window, after which OnDestroy posts the quit message.
 */
#include "BrowserDlg.h"

#include "AddressMessages.h"
#include "ClientCommon.h"
#include "ClientMessages.h"
#include "ClientResources.h"
#include "CustomCloseControl.h"
#include "LoaderStart.h"
#include "Logger.h"
#include "VemoSettings.h"

using namespace DuiLib;

namespace {

const UINT_PTR kReadyTimer = 1001;
const UINT kReadyDelayMs = 400;
const UINT_PTR kCloseTimer = 100;
const UINT kCloseDelayMs = 200;
// Where the close buttons float, from the window's top-left corner.
const int kCloseControlLeft = 842;
const int kCloseControlTop = 10;

}  // namespace

// The loader's path is worked out once, from the client's own module folder.
BrowserDlg::BrowserDlg(HWND owner, bool child) : owner(owner), child(child), exePath(LoaderBesideClient(GetModuleDir()))
{
}

BrowserDlg::~BrowserDlg()
{
    // This is the forced close, whereas CloseAll asks without forcing.
    if (browserObject)
        browserObject->CloseBrowser(true);
}

LPCTSTR BrowserDlg::GetResourceID() const
{
    return MAKEINTRESOURCE(IDR_CLIENT_SKIN);
}

void BrowserDlg::LoadUrl(std::string url)
{
    // A second call replaces the pointer kept here without calling CloseBrowser on the earlier
    // object.
    browserObject = std::make_shared<CefBrowserObject>();
    // The browser starts with an empty rectangle. FitBrowser sizes it once the page has loaded or
    // the window is resized.
    browserObject->CreateBrowser(m_hWnd, url, RECT{0, 0, 0, 0});
}

void BrowserDlg::FitBrowser()
{
    if (!browserObject)
        return;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // For example, a client area of 0,0 to 900,600 gives a browser of 1,1 to 899,599.
    browserObject->ResizeBrowser(RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1});
}

void BrowserDlg::CloseAll()
{
    if (closeControl) {
        ::PostMessageW(closeControl, WM_CLOSE, IDOK, 0);
        closeControl = nullptr;
    }
    if (browserObject)
        browserObject->CloseBrowser(false);
    // closing makes OnDestroy post the quit message, and leaving stops any later page request or
    // download start.
    closing = true;
    leaving = true;
    StartCloseTimer();
}

void BrowserDlg::StartCloseTimer()
{
    ::SetTimer(m_hWnd, kCloseTimer, kCloseDelayMs, nullptr);
}

void BrowserDlg::InitWindow()
{
    SetIcon(IDI_CLIENT_ICON);
    // A child window loads no page here and floats no close buttons.
    if (child)
        return;
    LoadUrl(VEMO_LOGIN_PAGE_URL);
    CreateCloseControl();
}

void BrowserDlg::CreateCloseControl()
{
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    // The control deletes itself with its window, also when that could not be made.
    auto* control = new CustomCloseControl;
    // The window is made with zero size at its offset. FollowWithCloseControl sizes it on the next
    // move or resize of this window.
    closeControl = control->Create(m_hWnd, L"", WS_POPUP | WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW,
                                   window.left + kCloseControlLeft, window.top + kCloseControlTop, 0, 0);
    if (!closeControl)
        return;
    // It stays hidden until OnReady shows it together with the page.
    control->ShowWindow(false);
    control->SetOwner(m_hWnd);
}

void BrowserDlg::FollowWithCloseControl()
{
    if (!closeControl)
        return;
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const int x = window.left + kCloseControlLeft;
    const int y = window.top + kCloseControlTop;
    ::SetWindowPos(closeControl, nullptr, x, y, (window.right - 10) - x, (window.bottom - 466) - y,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT BrowserDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    // Returns at once, so the kit never sees page calls.
    case WM_CEF_FUNCTION: OnPageCall(wParam); return 0;
    // The kit's handler still receives the message after this.
    case WM_CLIENT_MINIMIZE: SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case WM_CLIENT_CLOSE_ALL: CloseAll(); break;
    case WM_WINDOWPOSCHANGING:
    // Both the coming move and the finished one reposition the buttons, and the kit then handles
    // the message as usual.
    case WM_WINDOWPOSCHANGED: FollowWithCloseControl(); break;
    case WM_NCLBUTTONDBLCLK:
        // A double click on the frame does not maximise the sign-in window.
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void BrowserDlg::OnPageCall(WPARAM wParam)
{
    const auto json = TakeMessageText(wParam);
    // The string is freed even when the window is leaving and the request is dropped.
    if (json && !Leaving(L"page request"))
        OnPageRequest(*json);
}

bool BrowserDlg::Leaving(const wchar_t* request) const
{
    if (leaving)
        VEMO_LOG(2, L"the window is closing, ignored: " << request);
    return leaving;
}

LRESULT BrowserDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The message counts as handled unless it reaches the fallback or an unknown timer, which
    // clear the flag again.
    bHandled = TRUE;
    switch (uMsg) {
    case WM_CEF_LOAD_END:
        FitBrowser();
        ::SetTimer(m_hWnd, kReadyTimer, kReadyDelayMs, nullptr);
        return 0;
    case WM_CLIENT_OPEN_SERVICE_URL:
        // Only service pages are opened here. Any other address is freed and dropped, never passed
        // on.
        if (const auto address = TakeMessageText(wParam); address && IsServicePage(*address))
            OpenAnsiAddress(*address);
        return 0;
    case WM_CEF_POPUP_URL:
        if (const auto address = TakeMessageText(wParam))
            OpenUtf8Address(*address);
        return 0;
    // The string is freed unread.
    case WM_CEF_ODER_REQUEST: TakeMessageText(wParam); return 0;
    case WM_CLIENT_DOWNLOAD_DONE:
        // The window's stored params are used here.
        if (!Leaving(L"download done"))
            StartGame(params, true);
        return 0;
    case WM_TIMER:
        if (wParam == kReadyTimer) {
            OnReady();
            return 0;
        }
        bHandled = FALSE;
        // OnTimer sets bHandled only for the close timer.
        return OnTimer(uMsg, wParam, lParam, bHandled);
    }
    bHandled = FALSE;
    // Every other application message above WM_USER (but not WM_USER itself) goes on to the owner
    // and counts as handled even when there is no owner. Lower messages are left to the kit.
    if (uMsg > WM_USER) {
        if (owner)
            ::PostMessageW(owner, uMsg, wParam, lParam);
        bHandled = TRUE;
    }
    return 0;
}

void BrowserDlg::OnReady()
{
    ::KillTimer(m_hWnd, kReadyTimer);
    ShowWindow(true, true);
    if (browserObject)
        browserObject->setFocus(true);
    // Shown without the activation, so the page keeps the keyboard.
    if (closeControl)
        ::ShowWindow(closeControl, SW_SHOWNOACTIVATE);
    if (owner)
        ::PostMessageW(owner, WM_CLIENT_READY, kReadyTimer, 0);
    // To the front, without staying on top.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

LRESULT BrowserDlg::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Other timers leave bHandled as the caller set it.
    if (wParam != kCloseTimer)
        return 0;
    ::KillTimer(m_hWnd, kCloseTimer);
    Close(IDOK);
    bHandled = TRUE;
    return 0;
}

LRESULT BrowserDlg::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // Closed as the close buttons close it, whoever asked; only the hand-over to the game window
    // (which sets `leaving` without CloseAll) keeps the program running.
    if (!child && !leaving)
        CloseAll();
    // The kit's own close handling runs afterwards in every case.
    return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
}

LRESULT BrowserDlg::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The strings of page messages still queued for this window are freed before the window goes.
    FreeQueuedMessageTexts(m_hWnd);
    // Only a close that went through CloseAll ends the message loop. The hand-over sets leaving
    // without closing, so the program goes on.
    if (closing)
        ::PostQuitMessage(0);
    return WindowImplBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

LRESULT BrowserDlg::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The browser is resized first, keeping it one pixel in from each edge.
    FitBrowser();
    // The kit still lays its controls out for the new size.
    return WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
}

LRESULT BrowserDlg::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The system uses the low four bits of wParam, so they are masked off before the compare.
    if ((wParam & 0xFFF0) == SC_CLOSE)
        CloseAll();
    bHandled = TRUE;
    // The default procedure still runs and sends WM_CLOSE for SC_CLOSE. OnClose then finds leaving
    // set and does not call CloseAll again.
    return ::DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}
