/*
 * CWindowWnd binds a Win32 window to a C++ object. Create registers the class and passes this as
 * the creation parameter, and __WndProc stores that pointer in GWLP_USERDATA at WM_NCCREATE. Every
 * later message is routed to the virtual HandleMessage. At WM_NCDESTROY the link is cut and
 * OnFinalMessage runs, after which the object may be gone, so code that outlives the window keeps
 * only the HWND. Helpers for showing, modal loops, centring, icons and client sizing sit around
 * this.
 */
#include "uikit/UIBase.h"
#include "uikit/UIManager.h"

namespace DuiLib {

CWindowWnd::CWindowWnd() = default;
CWindowWnd::~CWindowWnd() = default;

HWND CWindowWnd::GetHWND() const
{
    return m_hWnd;
}
CWindowWnd::operator HWND() const
{
    return m_hWnd;
}
UINT CWindowWnd::GetClassStyle() const
{
    return 0;
}

// The class name and style come from virtual methods, so each derived class registers its own
// class. Calling this on every Create is harmless because ERROR_CLASS_ALREADY_EXISTS counts as
// success.
bool CWindowWnd::RegisterWindowClass()
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = GetClassStyle();
    wc.lpfnWndProc = CWindowWnd::__WndProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = GetWindowClassName();
    ATOM ret = ::RegisterClassExW(&wc);
    if (ret == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        UILog(L"cannot register the window class \"%ls\" (error %lu)", GetWindowClassName(), ::GetLastError());
        return false;
    }
    return true;
}

// Turns the rectangle into origin plus size: {10,20,110,220} gives position 10,20 and size
// 100x200.
HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc, HMENU hMenu)
{
    return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  hMenu);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy,
                        HMENU hMenu)
{
    if (!RegisterWindowClass())
        return nullptr;
    // When the creation fails after WM_NCCREATE (a layout that cannot be built), WM_NCDESTROY has
    // already run OnFinalMessage, which may have deleted this object: nothing of it is touched here.
    return ::CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName ? pstrName : L"", dwStyle, x, y, cx, cy,
                             hwndParent, hMenu, CPaintManagerUI::GetInstance(), this);
}

HWND CWindowWnd::CreateDuiWindow(HWND hwndParent, LPCTSTR pstrWindowName, DWORD dwStyle, DWORD dwExStyle)
{
    // Creates the window at 0,0 with zero size and no menu, so sizing and placing are left to
    // later calls such as ResizeClient or CenterWindow.
    return Create(hwndParent, pstrWindowName, dwStyle, dwExStyle, 0, 0, 0, 0, nullptr);
}

// With bTakeFocus false, SW_SHOWNOACTIVATE shows the window while the active window keeps focus.
void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus)
{
    if (!::IsWindow(m_hWnd))
        return;
    ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal()
{
    if (!::IsWindow(m_hWnd))
        return 0;
    HWND hWnd = m_hWnd;  // the object may be gone once the window is (OnFinalMessage)
    UINT nRet = 0;
    // Disabling the owner for the length of the loop is what makes the window modal. The owner is
    // enabled again both on this window's WM_CLOSE and after the loop.
    HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    if (hOwner) {
        ::EnableWindow(hOwner, FALSE);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hOwner, &pid);
        // Only a window of this process knows the message; a foreign owner (the game's window under the
        // launcher's pay window) is not sent it.
        if (pid == ::GetCurrentProcessId()) {
            ::SendMessageW(hOwner, UIMSG_SET_MODAL_CHILD, 0, reinterpret_cast<LPARAM>(hWnd));
        }
    }
    MSG msg = {};
    bool quit = false;
    // The loop runs while the window exists. WM_QUIT (got 0) ends it early and is posted again
    // after clean-up, so the outer loop also sees it; an error (-1) ends it without reposting.
    while (::IsWindow(hWnd)) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = (got == 0);
            break;
        }
        // A WM_CLOSE posted by Close carries the return value in wParam. The owner is enabled
        // before the message is dispatched, so the system can activate it when this window is
        // destroyed.
        if (msg.message == WM_CLOSE && msg.hwnd == hWnd) {
            nRet = static_cast<UINT>(msg.wParam);
            if (hOwner) {
                ::EnableWindow(hOwner, TRUE);
                ::SetFocus(hOwner);
            }
        }
        // Messages the paint manager takes skip translation and dispatch.
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (hOwner) {
        ::EnableWindow(hOwner, TRUE);
        ::SetFocus(hOwner);
    }
    if (quit)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    return nRet;
}

void CWindowWnd::Close(UINT nRet)
{
    if (!::IsWindow(m_hWnd))
        return;
    ::PostMessageW(m_hWnd, WM_CLOSE, static_cast<WPARAM>(nRet), 0L);
}

void CWindowWnd::CenterWindow()
{
    if (!::IsWindow(m_hWnd))
        return;
    RECT rcDlg = {};
    ::GetWindowRect(m_hWnd, &rcDlg);
    HWND hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndCenter && ::IsIconic(hWndCenter))
        hWndCenter = nullptr;
    // The monitor comes from the owner, or from the window itself when there is no owner or the
    // owner is minimised. Its work area bounds the result; the primary screen size is used if the
    // monitor info fails.
    HMONITOR mon = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    RECT rcArea = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (mon && ::GetMonitorInfoW(mon, &mi))
        rcArea = mi.rcWork;
    RECT rcCenter = rcArea;
    if (hWndCenter)
        ::GetWindowRect(hWndCenter, &rcCenter);
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    // The window is centred on the owner or the work area. A 400-wide window over an owner
    // spanning 0..600 gets x = 300 - 200 = 100.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The window is then clamped into the work area. The left and top tests run last, so a window
    // bigger than the area keeps its left and top edges visible.
    if (x + w > rcArea.right)
        x = rcArea.right - w;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + h > rcArea.bottom)
        y = rcArea.bottom - h;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT nRes)
{
    // Shared icons belong to the system, which hands every window of the process the same two
    // handles; an icon loaded per window would never be destroyed.
    HINSTANCE inst = CPaintManagerUI::GetResourceDll();
    // Both icons load from the same resource, the large one as ICON_BIG and the small one as
    // ICON_SMALL. A failed load leaves that icon unchanged.
    HICON hIcon =
        static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                        ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR | LR_SHARED));
    if (hIcon)
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    hIcon = static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                            ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
    if (hIcon)
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

void CWindowWnd::ResizeClient(int cx, int cy)
{
    RECT rc = {};
    if (!::GetClientRect(m_hWnd, &rc))
        return;
    // -1 keeps the current client width or height. AdjustWindowRectEx then grows the client
    // rectangle by the frame of the current styles, counting no menu, to get the outer size.
    if (cx != -1)
        rc.right = cx;
    if (cy != -1)
        rc.bottom = cy;
    if (!::AdjustWindowRectEx(&rc, static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)), FALSE,
                              static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE))))
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND) {}

LRESULT CALLBACK CWindowWnd::__WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* pThis = nullptr;
    // Messages that arrive before WM_NCCREATE find no stored pointer and go to DefWindowProcW.
    if (uMsg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<LPCREATESTRUCTW>(lParam);
        pThis = static_cast<CWindowWnd*>(cs->lpCreateParams);
        pThis->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pThis));
    } else {
        pThis = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // WM_NCDESTROY is the last message. Default handling runs first, then the pointer is
        // cleared so no later lookup finds the object. m_hWnd is reset before OnFinalMessage,
        // which may delete the object, so nothing of it is touched afterwards.
        if (uMsg == WM_NCDESTROY && pThis) {
            LRESULT lRes = ::CallWindowProcW(::DefWindowProcW, hWnd, uMsg, wParam, lParam);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0L);
            pThis->m_hWnd = nullptr;
            pThis->OnFinalMessage(hWnd);
            return lRes;
        }
    }
    if (pThis)
        return pThis->HandleMessage(uMsg, wParam, lParam);
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

}  // namespace DuiLib
