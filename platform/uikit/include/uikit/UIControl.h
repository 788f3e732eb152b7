// CControlUI: the base of every control of a layout.
#pragma once

#include "uikit/UIDefine.h"

#include <map>

namespace DuiLib {

// FindControl flags and callback (tree walks: by name, by point, every control).
#define UIFIND_ALL 0x00000000
#define UIFIND_VISIBLE 0x00000001
#define UIFIND_ENABLED 0x00000002
#define UIFIND_HITTEST 0x00000004
#define UIFIND_TOP_FIRST 0x00000008
#define UIFIND_ME_FIRST 0x80000000
using FINDCONTROLPROC = CControlUI*(CALLBACK*)(CControlUI*, LPVOID);

// Button-like state bits (CButtonUI).
#define UISTATE_FOCUSED 0x00000001
#define UISTATE_SELECTED 0x00000002
#define UISTATE_DISABLED 0x00000004
#define UISTATE_HOT 0x00000008
#define UISTATE_PUSHED 0x00000010
#define UISTATE_CAPTURED 0x00000040

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();

    // Identity.
    virtual CDuiString GetName() const;
    virtual void SetName(LPCTSTR pstrName);
    virtual LPCTSTR GetClass() const;               // "ControlUI", "ButtonUI", ...
    virtual LPVOID GetInterface(LPCTSTR pstrName);  // the tag name of a class or a base: "Control", "Button"
    virtual bool Activate();                        // buttons: sends "click"; false when hidden or disabled

    // Tree.
    virtual CPaintManagerUI* GetManager() const;
    virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
    virtual CControlUI* GetParent() const;

    // Text and its look (labels and buttons draw it; the base keeps it).
    virtual CDuiString GetText() const;
    virtual void SetText(LPCTSTR pstrText);
    int GetFont() const;  // index of a <Font> of the window; -1: the default font
    virtual void SetFont(int index);
    DWORD GetTextColor() const;  // 0xAARRGGBB; alpha is ignored for text
    void SetTextColor(DWORD dwColor);
    UINT GetTextStyle() const;  // DT_* flags
    void SetTextStyle(UINT uStyle);
    RECT GetTextPadding() const;
    void SetTextPadding(RECT rc);

    // Background, border.
    DWORD GetBkColor() const;  // 0xAARRGGBB; alpha 0 draws nothing
    void SetBkColor(DWORD dwBackColor);
    CDuiString GetBkImage() const;
    void SetBkImage(LPCTSTR pStrImage);  // "name.png" or "file='name.png' source='l,t,r,b' corner='l,t,r,b' fade='255'"
    DWORD GetBorderColor() const;
    void SetBorderColor(DWORD dwBorderColor);
    RECT GetBorderSize() const;
    void SetBorderSize(RECT rc);
    void SetBorderSize(int nSize);
    SIZE GetBorderRound() const;
    void SetBorderRound(SIZE cxyRound);

    // Position. GetPos is the rectangle in the window's client area after the last layout.
    virtual const RECT& GetPos() const;
    // Puts the control at rc (client coordinates). A float control stays there through later
    // layouts: its fixed x/y (relative to its parent) and its fixed size are taken from rc.
    virtual void SetPos(RECT rc, bool bNeedInvalidate = true);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual RECT GetPadding() const;  // outer margins in a layout
    virtual void SetPadding(RECT rcPadding);
    virtual SIZE GetFixedXY() const;  // float controls: offset from the parent's top-left corner
    virtual void SetFixedXY(SIZE szXY);
    virtual int GetFixedWidth() const;  // 0: take what the layout gives
    virtual void SetFixedWidth(int cx);
    virtual int GetFixedHeight() const;
    virtual void SetFixedHeight(int cy);
    virtual int GetMinWidth() const;
    virtual void SetMinWidth(int cx);
    virtual int GetMaxWidth() const;
    virtual void SetMaxWidth(int cx);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int cy);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int cy);
    virtual bool IsFloat() const;
    virtual void SetFloat(bool bFloat = true);
    // The size a layout should give this control; (0 in a dimension: whatever is left).
    virtual SIZE EstimateSize(SIZE szAvailable);

    // Tooltip, user data.
    virtual CDuiString GetToolTip() const;
    virtual void SetToolTip(LPCTSTR pstrText);
    virtual CDuiString GetUserData() const;
    virtual void SetUserData(LPCTSTR pstrText);
    virtual UINT_PTR GetTag() const;
    virtual void SetTag(UINT_PTR pTag);

    // State.
    virtual bool IsVisible() const;  // own flag and not hidden by a parent (tab page, hidden container)
    virtual void SetVisible(bool bVisible = true);
    virtual void SetInternVisible(bool bVisible = true);  // called by parents; native-window controls follow it
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool bEnable = true);
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool bEnable = true);
    virtual bool IsFocused() const;
    virtual void SetFocus();
    // True for controls that take clicks inside the window's caption area (buttons): the window
    // answers WM_NCHITTEST with HTCLIENT over them instead of HTCAPTION.
    virtual bool IsClickableInCaption() const;

    // Walks: the control itself here; containers walk their children too.
    virtual CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags);

    // Layout and painting requests.
    void Invalidate();
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    // Life cycle: Init is called once the control has a manager (DoInit is the hook).
    virtual void Init();
    virtual void DoInit();

    // Events from the paint manager.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    // Attributes, as in a layout: SetAttribute(L"bkcolor", L"#FF112233"). Unknown names are ignored.
    virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
    // name="value" pairs separated by blanks: L"bkcolor=\"#FF000000\" width=\"10\"".
    CControlUI* ApplyAttributeList(LPCTSTR pstrList);

    // Painting (double-buffered by the manager; hDC is its memory DC).
    virtual void DoPaint(HDC hDC, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hDC);
    virtual void PaintBkImage(HDC hDC);
    virtual void PaintStatusImage(HDC hDC);
    virtual void PaintText(HDC hDC);
    virtual void PaintBorder(HDC hDC);
    // Draws an image description (see SetBkImage) into the control's rectangle, or into rcDest.
    bool DrawImage(HDC hDC, const std::wstring& image, const RECT* rcDest = nullptr);

protected:
    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    std::wstring m_sName;
    std::wstring m_sText;
    std::wstring m_sToolTip;
    std::wstring m_sUserData;
    UINT_PTR m_pTag = 0;
    bool m_bUpdateNeeded = true;
    bool m_bVisible = true;
    bool m_bInternVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bFocused = false;
    bool m_bFloat = false;
    bool m_bInited = false;
    RECT m_rcItem = {0, 0, 0, 0};
    RECT m_rcPadding = {0, 0, 0, 0};
    SIZE m_cXY = {0, 0};
    SIZE m_cxyFixed = {0, 0};
    SIZE m_cxyMin = {0, 0};
    SIZE m_cxyMax = {9999, 9999};
    DWORD m_dwBackColor = 0;
    DWORD m_dwBorderColor = 0;
    RECT m_rcBorderSize = {0, 0, 0, 0};
    SIZE m_cxyBorderRound = {0, 0};
    std::wstring m_sBkImage;
    int m_iFont = -1;
    DWORD m_dwTextColor = 0;
    bool m_bTextColorSet = false;
    UINT m_uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT m_rcTextPadding = {0, 0, 0, 0};
};

}  // namespace DuiLib
