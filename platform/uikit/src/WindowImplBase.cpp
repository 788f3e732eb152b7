/*
 * WindowImplBase is the base for windows built from a layout. At WM_CREATE it strips the caption,
 * binds its paint manager, loads the layout from a folder, zip or XML resource and attaches the
 * built control tree; creation fails if no tree is built. HandleMessage passes a message along a
 * chain while bHandled is FALSE: the kit's private messages first, then the virtual On handlers,
 * HandleCustomMessage, the paint manager, and finally DefWindowProcW. Clicks on the named caption
 * buttons close, minimise, maximise or restore the window, and OnFinalMessage undoes the
 * registrations made in OnCreate.
 */
#include "uikit/WindowImplBase.h"

#include "TextConvert.h"

#include "Util.h"
#include "uikit/UIDlgBuilder.h"

namespace DuiLib {

using namespace detail;

WindowImplBase::WindowImplBase() = default;
WindowImplBase::~WindowImplBase() = default;

void WindowImplBase::InitWindow() {}

void WindowImplBase::OnFinalMessage(HWND)
{
    // Runs from WM_NCDESTROY. The manager stops using this object as filter and notifier, and then
    // the control tree is handed to ReapObjects.
    m_PaintManager.RemovePreMessageFilter(this);
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.ReapObjects(m_PaintManager.GetRoot());
}

// The root of every window's notification map: a "click" no derived map names goes to OnClick.
DUI_BEGIN_MESSAGE_MAP(WindowImplBase, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, WindowImplBase::OnClick)
DUI_END_MESSAGE_MAP()

void WindowImplBase::Notify(TNotifyUI& msg)
{
    NotifyPump(msg);
}

void WindowImplBase::OnClick(TNotifyUI& msg)
{
    if (!msg.pSender)
        return;
    // Buttons are recognised by name only; any other click is ignored here.
    CDuiString name = msg.pSender->GetName();
    if (name == L"closebtn") {
        Close();
    } else if (name == L"minbtn") {
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"maxbtn") {
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (name == L"restorebtn") {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

CControlUI* WindowImplBase::CreateControl(LPCTSTR)
{
    return nullptr;
}

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled)
{
    // Only Return and Escape go to ResponseDefaultKeyEvent, and a TRUE from it marks the key
    // handled. Other keys leave bHandled untouched, and the result is always 0.
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        bHandled = ResponseDefaultKeyEvent(wParam) != FALSE;
    }
    return 0;
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam)
{
    // By default Escape is swallowed and Return passes on; overriding this method changes that.
    if (wParam == VK_RETURN)
        return FALSE;
    if (wParam == VK_ESCAPE)
        return TRUE;
    return FALSE;
}

HWND WindowImplBase::GetModalChild() const
{
    // The handle set by UIMSG_SET_MODAL_CHILD is returned only while that window still exists, so
    // a closed modal child reads as null.
    return (m_hModalChild && ::IsWindow(m_hModalChild)) ? m_hModalChild : nullptr;
}

CDuiString WindowImplBase::GetSkinFolder()
{
    return L"";
}
UILIB_RESOURCETYPE WindowImplBase::GetResourceType() const
{
    return UILIB_FILE;
}
LPCTSTR WindowImplBase::GetResourceID() const
{
    return L"";
}
CDuiString WindowImplBase::GetZIPFileName() const
{
    return L"";
}
UINT WindowImplBase::GetClassStyle() const
{
    return CS_DBLCLKS;
}
LONG WindowImplBase::GetStyle()
{
    LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    // Removing the caption bits stops the system from drawing a title bar. The clip flags keep
    // child and sibling areas out of this window's painting.
    style &= ~WS_CAPTION;
    style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return style;
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = TRUE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, GetStyle());
    RECT rcClient = {};
    ::GetClientRect(m_hWnd, &rcClient);
    ::SetWindowPos(m_hWnd, nullptr, rcClient.left, rcClient.top, rcClient.right - rcClient.left,
                   rcClient.bottom - rcClient.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // The manager is bound before the layout is built because the builder is given this manager.
    // The filter added here is removed again if building fails.
    m_PaintManager.Init(m_hWnd);
    m_PaintManager.AddPreMessageFilter(this);

    std::wstring folder = GetSkinFolder().GetData();
    std::wstring file = GetSkinFile().GetData();
    bool resourcesReady = true;
    // Each resource type sets up where the builder reads from: a zip inside the module, a zip file
    // under the resource path, or the XML text itself. Any failure leaves resourcesReady false,
    // and no tree is built.
    switch (GetResourceType()) {
    case UILIB_ZIPRESOURCE:
        resourcesReady = CPaintManagerUI::SetResourceZipFromResource(GetResourceID(), L"ZIPRES");
        break;
    case UILIB_ZIP:
        resourcesReady =
            CPaintManagerUI::SetResourceZip((CPaintManagerUI::GetResourcePath() + GetZIPFileName()).GetData(), true);
        break;
    case UILIB_RESOURCE: {
        // The layout itself is a resource of type "XML" named by the skin file.
        HINSTANCE inst = CPaintManagerUI::GetResourceDll();
        HRSRC res = ::FindResourceW(inst, file.c_str(), L"XML");
        HGLOBAL h = res ? ::LoadResource(inst, res) : nullptr;
        const char* data = h ? static_cast<const char*>(::LockResource(h)) : nullptr;
        if (!data) {
            UILog(L"layout resource \"%ls\" of type XML not found", file.c_str());
            resourcesReady = false;
        } else {
            // file now holds the whole layout text, decoded from UTF-8 using the resource's exact
            // size, since the data need not be null-terminated. The folder is cleared so no path
            // is put in front of it.
            file = MultiByteToWide(std::string(data, ::SizeofResource(inst, res)), CP_UTF8);
            folder.clear();
        }
        break;
    }
    case UILIB_FILE:
    default: break;
    }
    CControlUI* root = nullptr;
    if (resourcesReady) {
        CDialogBuilder builder;
        // Folder and file are joined with one backslash unless the folder already ends in a
        // separator: "skin" + "main.xml" gives "skin\main.xml", while "skin/" gives
        // "skin/main.xml".
        std::wstring path =
            folder.empty() ? file : folder + (folder.back() == L'\\' || folder.back() == L'/' ? L"" : L"\\") + file;
        root = builder.Create(path.c_str(), nullptr, this, &m_PaintManager);
    }
    // Only the filter needs removing here, because the notifier is added only after this check
    // succeeds.
    if (!root) {
        UILog(L"window \"%ls\": its layout \"%ls\" could not be built; the window is not created", GetWindowClassName(),
              GetSkinFile().GetData());
        m_PaintManager.RemovePreMessageFilter(this);
        return -1;  // CreateWindowEx fails; Create returns null
    }
    if (m_PaintManager.IsBackgroundTransparent()) {
        // "bktrans": a layered window painted with per-pixel alpha through UpdateLayeredWindow.
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        m_PaintManager.SetLayered(true);
    }
    // The tree is attached only after the layered decision, and the window joins as notifier only
    // once a root exists.
    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    m_PaintManager.CreateShadow();
    // Round corners and the first layout before InitWindow, so that InitWindow sees positions.
    BOOL ignored = FALSE;
    OnSize(WM_SIZE, 0, 0, ignored);
    m_PaintManager.UpdateLayout();
    InitWindow();
    return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Deactivation (wParam 0) returns TRUE so the change goes ahead without default frame drawing.
    // When minimised, bHandled FALSE passes the message on down the chain.
    if (::IsIconic(m_hWnd))
        bHandled = FALSE;
    return (wParam == 0) ? TRUE : FALSE;
}

LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL&)
{
    // Returning 0 without default handling makes the whole window rectangle the client area, so no
    // frame is reserved.
    return 0;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // The coordinates are read as signed shorts, so points left of or above the primary monitor
    // stay negative.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ScreenToClient(m_hWnd, &pt);
    RECT rcClient = {};
    ::GetClientRect(m_hWnd, &rcClient);
    // Resize borders apply only when the window is not maximised, and box gives the depth of each
    // border: with box.left 4, a point at x 2 is on the left edge. Top and bottom are tested
    // first, so corners win over edges.
    if (!::IsZoomed(m_hWnd)) {
        const RECT& box = m_PaintManager.GetSizeBox();
        bool left = pt.x < rcClient.left + box.left, right = pt.x >= rcClient.right - box.right;
        bool top = pt.y < rcClient.top + box.top, bottom = pt.y >= rcClient.bottom - box.bottom;
        if (top)
            return left ? HTTOPLEFT : (right ? HTTOPRIGHT : HTTOP);
        if (bottom)
            return left ? HTBOTTOMLEFT : (right ? HTBOTTOMRIGHT : HTBOTTOM);
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    const RECT& cap = m_PaintManager.GetCaptionRect();
    // The caption's left and right are insets from the client edges, while its top and bottom are
    // measured from the client top. A point there returns HTCAPTION, so the window can be dragged,
    // unless it lies on a control marked clickable in the caption. The layout is updated first so
    // FindControl sees current positions.
    if (pt.x >= rcClient.left + cap.left && pt.x < rcClient.right - cap.right && pt.y >= cap.top && pt.y < cap.bottom) {
        m_PaintManager.UpdateLayout();
        CControlUI* c = m_PaintManager.FindControl(pt);
        if (!c || !c->IsClickableInCaption())
            return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    auto* mmi = reinterpret_cast<LPMINMAXINFO>(lParam);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR mon = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (mon && ::GetMonitorInfoW(mon, &mi)) {
        // Maximised: the work area of the monitor (the window has no frame).
        mmi->ptMaxPosition.x = mi.rcWork.left - mi.rcMonitor.left;
        mmi->ptMaxPosition.y = mi.rcWork.top - mi.rcMonitor.top;
        mmi->ptMaxSize.x = mi.rcWork.right - mi.rcWork.left;
        mmi->ptMaxSize.y = mi.rcWork.bottom - mi.rcWork.top;
        mmi->ptMaxTrackSize.x = mi.rcWork.right - mi.rcWork.left;
        mmi->ptMaxTrackSize.y = mi.rcWork.bottom - mi.rcWork.top;
    }
    // Positive minimum and maximum sizes from the layout override the tracking limits; zero or
    // negative values leave the system's values in place. bHandled FALSE passes the message on.
    SIZE minInfo = m_PaintManager.GetMinInfo(), maxInfo = m_PaintManager.GetMaxInfo();
    if (minInfo.cx > 0)
        mmi->ptMinTrackSize.x = minInfo.cx;
    if (minInfo.cy > 0)
        mmi->ptMinTrackSize.y = minInfo.cy;
    if (maxInfo.cx > 0)
        mmi->ptMaxTrackSize.x = maxInfo.cx;
    if (maxInfo.cy > 0)
        mmi->ptMaxTrackSize.y = maxInfo.cy;
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    SIZE round = m_PaintManager.GetRoundCorner();
    // Only a window with round corners that is not minimised gets a region. rc is moved to window
    // coordinates and grown by one pixel because a region leaves out its right and bottom edges.
    if (!::IsIconic(m_hWnd) && (round.cx != 0 || round.cy != 0)) {
        RECT rc = {};
        ::GetWindowRect(m_hWnd, &rc);
        ::OffsetRect(&rc, -rc.left, -rc.top);
        rc.right++;
        rc.bottom++;
        HRGN rgn = ::CreateRoundRectRgn(rc.left, rc.top, rc.right, rc.bottom, round.cx, round.cy);
        ::SetWindowRgn(m_hWnd, rgn, TRUE);  // the system owns the region from now on
    }
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The system uses the low four bits of wParam, hence the mask. SC_CLOSE becomes a WM_CLOSE
    // sent to this window, so OnClose and the handlers after it see every close.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        bHandled = TRUE;
        SendMessage(WM_CLOSE);
        return 0;
    }
    // zoomed holds the state before DefWindowProcW, and IsWindow guards against the command having
    // destroyed the window. When the state changes, maxbtn shows only if the window was maximised
    // before (it is now restored), and restorebtn the other way round.
    BOOL zoomed = ::IsZoomed(m_hWnd);
    LRESULT lRes = ::DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    if (::IsWindow(m_hWnd) && ::IsZoomed(m_hWnd) != zoomed) {
        // The kit's own "maxbtn" and "restorebtn" follow the window's state.
        CControlUI* maxBtn = m_PaintManager.FindControl(L"maxbtn");
        CControlUI* restoreBtn = m_PaintManager.FindControl(L"restorebtn");
        if (maxBtn)
            maxBtn->SetVisible(zoomed != FALSE);
        if (restoreBtn)
            restoreBtn->SetVisible(zoomed == FALSE);
    }
    return lRes;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = 0;
    // The kit's private messages (windowinit, async notifications, clean-up) never reach the program.
    if (CPaintManagerUI::IsKitMessage(uMsg)) {
        m_PaintManager.MessageHandler(uMsg, wParam, lParam, lRes);
        return lRes;
    }
    BOOL bHandled = TRUE;
    // Each handler starts with bHandled TRUE and clears it to pass the message on. OnNcCalcSize,
    // OnNcPaint and OnNcHitTest never clear it, so those messages never reach the later stages.
    switch (uMsg) {
    case WM_CREATE: lRes = OnCreate(uMsg, wParam, lParam, bHandled); break;
    case WM_CLOSE: lRes = OnClose(uMsg, wParam, lParam, bHandled); break;
    case WM_DESTROY: lRes = OnDestroy(uMsg, wParam, lParam, bHandled); break;
    case WM_NCACTIVATE: lRes = OnNcActivate(uMsg, wParam, lParam, bHandled); break;
    case WM_NCCALCSIZE: lRes = OnNcCalcSize(uMsg, wParam, lParam, bHandled); break;
    case WM_NCPAINT: lRes = OnNcPaint(uMsg, wParam, lParam, bHandled); break;
    case WM_NCHITTEST: lRes = OnNcHitTest(uMsg, wParam, lParam, bHandled); break;
    case WM_GETMINMAXINFO: lRes = OnGetMinMaxInfo(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEWHEEL: lRes = OnMouseWheel(uMsg, wParam, lParam, bHandled); break;
    case WM_SIZE: lRes = OnSize(uMsg, wParam, lParam, bHandled); break;
    case WM_CHAR: lRes = OnChar(uMsg, wParam, lParam, bHandled); break;
    case WM_SYSCOMMAND: lRes = OnSysCommand(uMsg, wParam, lParam, bHandled); break;
    case WM_KEYDOWN: lRes = OnKeyDown(uMsg, wParam, lParam, bHandled); break;
    case WM_KILLFOCUS: lRes = OnKillFocus(uMsg, wParam, lParam, bHandled); break;
    case WM_SETFOCUS: lRes = OnSetFocus(uMsg, wParam, lParam, bHandled); break;
    case WM_LBUTTONUP: lRes = OnLButtonUp(uMsg, wParam, lParam, bHandled); break;
    case WM_LBUTTONDOWN: lRes = OnLButtonDown(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEMOVE: lRes = OnMouseMove(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEHOVER: lRes = OnMouseHover(uMsg, wParam, lParam, bHandled); break;
    // An owned modal window sends this from ShowModal; the handle is kept for GetModalChild.
    case UIMSG_SET_MODAL_CHILD:
        m_hModalChild = reinterpret_cast<HWND>(lParam);
        lRes = 0;
        break;
    default: bHandled = FALSE; break;
    }
    if (bHandled)
        return lRes;
    // An unhandled message tries HandleCustomMessage next, then the paint manager, which returns
    // true when it took the message. Only after both does default processing run.
    bHandled = FALSE;
    lRes = HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled)
        return lRes;
    if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, lRes))
        return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
