// WindowImplBase: a borderless skinned window built from a layout, with the kit's message handling.
#pragma once

#include "uikit/UIBase.h"
#include "uikit/UIManager.h"

namespace DuiLib {

class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback {
public:
    WindowImplBase();
    ~WindowImplBase() override;

    // Called inside WM_CREATE once the layout has been built and attached (before "windowinit").
    virtual void InitWindow();
    // The default clean-up after the window is gone: leaves the manager's filters and notifiers and
    // releases the controls. It does not delete the object; override to do so.
    void OnFinalMessage(HWND hWnd) override;
    // Notifications of the window's controls; the default asks the window's notification map
    // (DUI_BEGIN_MESSAGE_MAP) first, then sends "click" to OnClick.
    void Notify(TNotifyUI& msg) override;

    DUI_DECLARE_MESSAGE_MAP()
    // The default: "closebtn" closes the window (Close()), "minbtn", "maxbtn" and "restorebtn" send
    // SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE.
    virtual void OnClick(TNotifyUI& msg);

public:
    // IDialogBuilderCallback: asked first for every tag of the layout; null lets the kit make it.
    CControlUI* CreateControl(LPCTSTR pstrClass) override;
    // IMessageFilterUI (pre-translate filter): swallows Return and Escape (ResponseDefaultKeyEvent).
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The modal box that last sent this window UIMSG_SET_MODAL_CHILD, while it exists.
    HWND GetModalChild() const;

protected:
    // Where the layout comes from.
    virtual CDuiString GetSkinFolder();
    virtual CDuiString GetSkinFile() = 0;
    virtual UILIB_RESOURCETYPE GetResourceType() const;  // default UILIB_FILE
    virtual LPCTSTR GetResourceID() const;               // UILIB_ZIPRESOURCE: MAKEINTRESOURCE(id)
    virtual CDuiString GetZIPFileName() const;           // UILIB_ZIP

    UINT GetClassStyle() const override;  // CS_DBLCLKS

    // The dispatch: the kit's handlers below (a handler that leaves bHandled false passes the message
    // on), then HandleCustomMessage (entered with bHandled false), then the paint manager, then
    // DefWindowProc.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LONG GetStyle();
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);

    // WM_CREATE: drops WS_CAPTION, adds WS_CLIPSIBLINGS | WS_CLIPCHILDREN, builds the layout, attaches
    // it, InitWindow. Fails the creation (-1, with a log line) when the layout cannot be built.
    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);    // passes on: destroyed
    virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);  // passes on
    virtual LRESULT OnNcActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);  // all client
    virtual LRESULT OnNcPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // HTCAPTION inside the caption area except over buttons, size-box edges, else HTCLIENT.
    virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);  // round corners; passes on
    virtual LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // SC_CLOSE: sends WM_CLOSE (wParam 0) and is handled; other commands: DefWindowProc.
    virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    CPaintManagerUI m_PaintManager;
    HWND m_hModalChild = nullptr;
};

}  // namespace DuiLib
