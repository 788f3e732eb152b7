// CWindowWnd: a native window whose messages go to a virtual HandleMessage.
#pragma once

#include "uikit/UIDefine.h"

namespace DuiLib {

class CWindowWnd {
public:
    CWindowWnd();
    virtual ~CWindowWnd();

    HWND GetHWND() const;
    operator HWND() const;

    // Registers the window class GetWindowClassName() (styles GetClassStyle()); a class of that name
    // that exists already (another window of the same class) is not an error.
    bool RegisterWindowClass();

    // Creates the native window (the object receives its messages from WM_NCCREATE on). Null when the
    // window could not be made (for WindowImplBase: also when its layout could not be built).
    HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc,
                HMENU hMenu = nullptr);
    HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU hMenu = nullptr);
    HWND CreateDuiWindow(HWND hwndParent, LPCTSTR pstrWindowName, DWORD dwStyle = 0, DWORD dwExStyle = 0);

    // Shows or hides; with bTakeFocus the window is activated, else shown without activation.
    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    // Shows the window and runs a nested message loop until it is gone: the owner (GW_OWNER) is
    // disabled meanwhile and sent UIMSG_SET_MODAL_CHILD (1624, lParam this window) when it belongs to
    // this process. The result is the wParam of the WM_CLOSE posted to this window (Close(n)), 0 when
    // none passed through the loop. The owner is enabled again and focused when that WM_CLOSE is seen
    // and after the loop; a WM_QUIT ends the loop and is posted again for the outer loop.
    UINT ShowModal();
    // Posts WM_CLOSE with wParam nRet (when the window exists).
    void Close(UINT nRet = IDOK);
    // Centres over the owner (hidden or not), or over the work area of the nearest monitor when there
    // is no owner or the owner is minimised; kept inside that work area.
    void CenterWindow();
    // Sets the small and big icon from the icon resource nRes of the resource instance.
    void SetIcon(UINT nRes);
    void ResizeClient(int cx = -1, int cy = -1);

    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0L);
    LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0L);

protected:
    virtual LPCTSTR GetWindowClassName() const = 0;
    virtual UINT GetClassStyle() const;
    // Every message of the window; the default is DefWindowProc.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY, when the object no longer has a window (it may delete itself here).
    virtual void OnFinalMessage(HWND hWnd);

    static LRESULT CALLBACK __WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
};

}  // namespace DuiLib
