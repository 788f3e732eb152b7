// CPaintManagerUI: one per window. It holds the window's control tree, lays it out, paints it
// (double-buffered GDI), turns mouse and keyboard messages into control events, and sends the
// notifications. Its static half holds the process-wide settings: the resource instance, the
// resource path and the current resource zip, and the message loop.
#pragma once

#include "uikit/UIControl.h"

#include <memory>
#include <vector>

namespace DuiLib {

struct TFontInfo {
    HFONT hFont = nullptr;
    std::wstring sFontName;
    int iSize = 0;
    bool bBold = false;
    bool bUnderline = false;
    bool bItalic = false;
    TEXTMETRICW tm = {};
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();

    // ---- process-wide ----
    static void SetInstance(HINSTANCE hInst);  // the module whose resources hold the skins
    static HINSTANCE GetInstance();
    static void SetResourceDll(HINSTANCE hInst);
    static HINSTANCE GetResourceDll();              // SetResourceDll's module, else GetInstance()
    static CDuiString GetInstancePath();            // folder of the instance's module, with a trailing "\"
    static void SetResourcePath(LPCTSTR pStrPath);  // folder of skins on disk (UILIB_FILE, UILIB_ZIP)
    static const CDuiString& GetResourcePath();     // defaults to GetInstancePath()
    // Makes a zip the source of layouts and images from now on (process-wide). The file form takes a
    // name under the resource path (or a full path); bCachedResourceZip is accepted and ignored (the
    // archive is always read once into memory). The memory form copies the bytes. False, with a log
    // line, when the file cannot be read or is not a zip; the previous zip stays then.
    static bool SetResourceZip(LPCTSTR pstrZip, bool bCachedResourceZip = false);
    static bool SetResourceZip(LPVOID pVoid, unsigned int len);
    // Loads the program's zip resource (type "ZIPRES" unless given) and makes it the resource zip.
    static bool SetResourceZipFromResource(LPCTSTR pstrResourceId, LPCTSTR pstrType = L"ZIPRES",
                                           HINSTANCE hModule = nullptr);
    static CDuiString GetResourceZip();  // file name of the current zip; "<memory>" for the memory form
    static bool IsCachedResourceZip();
    // Reads a resource file by name: from the current resource zip, else from disk (full path, or
    // under the resource path). Names in the zip compare without regard to case and slash kind.
    static bool LoadResourceFile(const std::wstring& name, std::string& data);

    // Runs the thread's message loop until WM_QUIT (its wParam is returned).
    static int MessageLoop();
    // Lets the kit's windows see a message before it is translated and dispatched (keys such as
    // Return and Escape); true when the kit took it and it must not be dispatched.
    static bool TranslateMessage(const LPMSG pMsg);
    static void Term();  // releases the process-wide resources (optional, at exit)

    // ---- one window ----
    void Init(HWND hWnd);
    HWND GetPaintWindow() const;
    HDC GetPaintDC() const;
    bool AttachDialog(CControlUI* pControl);  // takes the root; posts the "windowinit" notification
    CControlUI* GetRoot() const;
    bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
    void ReapObjects(CControlUI* pControl);  // the control leaves the manager's bookkeeping

    // Window settings from the <Window> element.
    SIZE GetInitSize();
    void SetInitSize(int cx, int cy);  // also resizes the window when it exists
    SIZE GetMinInfo() const;
    void SetMinInfo(int cx, int cy);
    SIZE GetMaxInfo() const;
    void SetMaxInfo(int cx, int cy);
    RECT& GetSizeBox();
    void SetSizeBox(RECT& rcSizeBox);
    RECT& GetCaptionRect();
    void SetCaptionRect(RECT& rcCaption);
    SIZE GetRoundCorner() const;
    void SetRoundCorner(int cx, int cy);
    // "bktrans": the window is a layered window with per-pixel alpha (WindowImplBase makes it one):
    // what the layout leaves unpainted is see-through, images keep their alpha.
    void SetBackgroundTransparent(bool bTrans);
    bool IsBackgroundTransparent() const;
    void SetTransparent(int nOpacity);  // "layeredopacity": the whole layered window's opacity 0..255
    int GetTransparent() const;
    // Painting through UpdateLayeredWindow instead of WM_PAINT (set for WS_EX_LAYERED windows).
    void SetLayered(bool bLayered);
    bool IsLayered() const;
    // The drop shadow ("showshadow", "shadowimage", "shadowsize", "shadowcorner"): a see-through
    // layered window below the top-level window, "shadowsize" pixels larger on every side (the
    // corner's left width when no size is given), showing the shadow image stretched in nine parts
    // by "shadowcorner". It follows the window, hides while the window is hidden, minimised or
    // maximised, and is destroyed with it. WindowImplBase makes it when the layout asks for it.
    void SetShadow(bool bShow);
    bool IsShadow() const;
    void SetShadowImage(LPCTSTR pstrImage);
    CDuiString GetShadowImage() const;
    void SetShadowSize(int nSize);
    int GetShadowSize() const;
    void SetShadowCorner(RECT rcCorner);
    RECT GetShadowCorner() const;
    HWND GetShadowWindow() const;  // null when there is none (yet)
    bool CreateShadow();           // makes the shadow window of a top-level window; false without one

    // Fonts (<Font> elements, by index in declaration order, or by their "id").
    int AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    HFONT GetFont(int id);  // id -1 or unknown: the default font
    TFontInfo* GetFontInfo(int id);
    void SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    TFontInfo* GetDefaultFontInfo();
    void SetDefaultTextColor(DWORD dwColor);
    DWORD GetDefaultTextColor() const;
    // Default attributes of a tag (<Default name="Button" value="..."/>).
    void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList);
    LPCTSTR GetDefaultAttributeList(LPCTSTR pStrControlName) const;

    // Controls.
    // The control of that name; with two of one name, the later one in layout order.
    CControlUI* FindControl(LPCTSTR pstrName) const;
    CControlUI* FindControl(POINT pt) const;  // topmost visible, enabled, mouse-enabled control at pt
    CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const;
    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* pControl);
    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured();
    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    void KillTimer(CControlUI* pControl);
    void AddDelayedCleanup(CControlUI* pControl);  // deleted after the current message

    // Layout and painting.
    void NeedUpdate();  // lay the tree out again before the next paint or hit test
    bool IsUpdateNeeded() const;
    void Invalidate();
    void Invalidate(RECT& rcItem);
    void UpdateLayout();  // lays the tree out now when needed
    // Paints the whole client area into hDC (the same drawing as WM_PAINT; used for WM_PRINTCLIENT).
    void RenderTo(HDC hDC);

    // Notifications.
    bool AddNotifier(INotifyUI* pControl);
    bool RemoveNotifier(INotifyUI* pControl);
    // Sends to every notifier, now, or (bAsync) from the message loop.
    void SendNotify(TNotifyUI& Msg, bool bAsync = false);
    void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool bAsync = false);

    // Message filters.
    bool AddPreMessageFilter(IMessageFilterUI* pFilter);
    bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
    bool AddMessageFilter(IMessageFilterUI* pFilter);
    bool RemoveMessageFilter(IMessageFilterUI* pFilter);

    // The window's messages: true when handled (lRes holds the result).
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    // True for the kit's own private messages (registered window messages), which windows hand to
    // MessageHandler before anything else.
    static bool IsKitMessage(UINT uMsg);

    // Images: loaded once per manager from the resource zip or disk (PNG, JPEG, BMP through GDI+).
    struct ImageInfo;
    const ImageInfo* GetImage(const std::wstring& name);
    bool DrawImageDescription(HDC hDC, const RECT& rcItem, const RECT& rcPaint, const std::wstring& desc);

    // The tooltip window (made at the first hover over a control with a tooltip; null before).
    HWND GetTooltipWindow() const;

    // Was "windowinit" sent for this window already?
    bool IsWindowInitSent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;

    // One handler per message: true when it handled the message (lRes holds the result), false to
    // pass it on.
    using MessageHandlerFn = bool (CPaintManagerUI::*)(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    static MessageHandlerFn HandlerOf(UINT uMsg);  // null for a message the manager leaves alone
    bool OnWindowInit(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnAsyncNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnLayeredPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnCleanup(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnEraseBackground(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnPrintClient(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnLeftButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);  // also the double click
    bool OnLeftButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnRightButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnCaptureChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnSetCursor(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool OnKey(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);  // key down, key up, character

    bool FilterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    TEventUI MouseEvent(WPARAM wParam, LPARAM lParam);
    void AbandonPress();
    void SendWindowInit();
    void Paint(HDC hDC, const RECT& rcPaint, const RECT& rcClient);
    void PaintLayered();
    void UpdateShadow(bool bRender);
    void ShowToolTip(CControlUI* pControl, POINT pt);
    void HideToolTip();
    void RequestLayeredPaint();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;
};

}  // namespace DuiLib
