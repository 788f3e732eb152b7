/*
 * Implements the base control that every other control builds on. It holds text, colours, border,
 * position and size limits, along with the visible, enabled and focus flags. Setters that change
 * only looks call Invalidate, which asks the manager to repaint the item rectangle. Setters that
 * change layout call NeedParentUpdate, which flags the parent, or the control itself when it has
 * no parent, for a new layout. SetManager binds the control to its manager and parent and runs
 * Init once. Events enter through Event and go to the virtual DoEvent, and DoPaint draws its
 * layers in a fixed order that subclasses fill in.
 */
#include "uikit/UIControl.h"

#include <cwchar>

#include "Render.h"
#include "Util.h"
#include "uikit/UIManager.h"

namespace DuiLib {

using namespace detail;

CControlUI::CControlUI() = default;

// Hands itself to the manager's ReapObjects while the manager pointer is still set; a control that
// was never bound to a manager skips this step.
CControlUI::~CControlUI()
{
    if (m_pManager)
        m_pManager->ReapObjects(this);
}

CDuiString CControlUI::GetName() const
{
    return m_sName.c_str();
}
void CControlUI::SetName(LPCTSTR pstrName)
{
    // A null name is stored as an empty string, so GetName never has a null to return; the other
    // string setters follow the same rule.
    m_sName = pstrName ? pstrName : L"";
}
LPCTSTR CControlUI::GetClass() const
{
    return L"ControlUI";
}
LPVOID CControlUI::GetInterface(LPCTSTR pstrName)
{
    // Names are compared without regard to case. Each subclass checks its own name first and then
    // falls back to its base, so an unknown name ends here as nullptr.
    if (EqualsNoCase(pstrName, DUI_CTR_CONTROL))
        return this;
    return nullptr;
}
bool CControlUI::Activate()
{
    // The base control only reports whether it could act. CButtonUI builds on this result before
    // it sends its click.
    return IsVisible() && IsEnabled();
}

CPaintManagerUI* CControlUI::GetManager() const
{
    return m_pManager;
}
void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    m_pManager = pManager;
    m_pParent = pParent;
    // Init runs only when bInit is true and a manager is present. Init also guards against running
    // twice, so binding again with bInit true does not call DoInit again.
    if (bInit && m_pManager)
        Init();
}
CControlUI* CControlUI::GetParent() const
{
    return m_pParent;
}

CDuiString CControlUI::GetText() const
{
    return m_sText.c_str();
}
void CControlUI::SetText(LPCTSTR pstrText)
{
    std::wstring t = pstrText ? pstrText : L"";
    // Unchanged text returns early, so setting the same text never causes a repaint.
    if (t == m_sText)
        return;
    m_sText = t;
    Invalidate();
}
int CControlUI::GetFont() const
{
    return m_iFont;
}
void CControlUI::SetFont(int index)
{
    m_iFont = index;
    Invalidate();
}
DWORD CControlUI::GetTextColor() const
{
    return m_dwTextColor;
}
void CControlUI::SetTextColor(DWORD dwColor)
{
    m_dwTextColor = dwColor;
    // The flag records that the colour was chosen on purpose, even when the colour is 0. Painting
    // code uses it to choose this colour over the manager's default.
    m_bTextColorSet = true;
    Invalidate();
}
UINT CControlUI::GetTextStyle() const
{
    return m_uTextStyle;
}
void CControlUI::SetTextStyle(UINT uStyle)
{
    m_uTextStyle = uStyle;
    Invalidate();
}
RECT CControlUI::GetTextPadding() const
{
    return m_rcTextPadding;
}
void CControlUI::SetTextPadding(RECT rc)
{
    m_rcTextPadding = rc;
    Invalidate();
}

DWORD CControlUI::GetBkColor() const
{
    return m_dwBackColor;
}
void CControlUI::SetBkColor(DWORD dwBackColor)
{
    m_dwBackColor = dwBackColor;
    Invalidate();
}
CDuiString CControlUI::GetBkImage() const
{
    return m_sBkImage.c_str();
}
void CControlUI::SetBkImage(LPCTSTR pStrImage)
{
    m_sBkImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
DWORD CControlUI::GetBorderColor() const
{
    return m_dwBorderColor;
}
void CControlUI::SetBorderColor(DWORD dwBorderColor)
{
    m_dwBorderColor = dwBorderColor;
    Invalidate();
}
RECT CControlUI::GetBorderSize() const
{
    return m_rcBorderSize;
}
void CControlUI::SetBorderSize(RECT rc)
{
    m_rcBorderSize = rc;
    Invalidate();
}
void CControlUI::SetBorderSize(int nSize)
{
    // Gives all four sides the same width; for example, 2 becomes {2,2,2,2}.
    SetBorderSize(RECT{nSize, nSize, nSize, nSize});
}
SIZE CControlUI::GetBorderRound() const
{
    return m_cxyBorderRound;
}
void CControlUI::SetBorderRound(SIZE cxyRound)
{
    m_cxyBorderRound = cxyRound;
    Invalidate();
}

const RECT& CControlUI::GetPos() const
{
    return m_rcItem;
}

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    // Inverted rectangles collapse to zero size. For example, left 50 with right 30 becomes left
    // 50 with right 50.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    RECT old = m_rcItem;
    // The old area is invalidated before the move so the pixels it leaves get repainted. The new
    // area is invalidated after the move.
    if (bNeedInvalidate && m_pManager && IsVisible())
        m_pManager->Invalidate(old);
    m_rcItem = rc;
    // A placement counts as the pending layout update, so the flag is cleared.
    m_bUpdateNeeded = false;
    if (m_bFloat && m_pParent) {
        // A float control stays where it was put: its offset and size become its fixed values.
        const RECT& rp = m_pParent->GetPos();
        // Example: with the parent at (100,40) and rc = (110,50,210,80), the offset becomes
        // (10,10) and the fixed size becomes 100 by 30.
        m_cXY.cx = rc.left - rp.left;
        m_cXY.cy = rc.top - rp.top;
        m_cxyFixed.cx = rc.right - rc.left;
        m_cxyFixed.cy = rc.bottom - rc.top;
    }
    if (bNeedInvalidate && m_pManager && IsVisible())
        m_pManager->Invalidate(m_rcItem);
}

int CControlUI::GetWidth() const
{
    return m_rcItem.right - m_rcItem.left;
}
int CControlUI::GetHeight() const
{
    return m_rcItem.bottom - m_rcItem.top;
}
int CControlUI::GetX() const
{
    return m_rcItem.left;
}
int CControlUI::GetY() const
{
    return m_rcItem.top;
}
RECT CControlUI::GetPadding() const
{
    return m_rcPadding;
}
void CControlUI::SetPadding(RECT rcPadding)
{
    m_rcPadding = rcPadding;
    NeedParentUpdate();
}
SIZE CControlUI::GetFixedXY() const
{
    return m_cXY;
}
void CControlUI::SetFixedXY(SIZE szXY)
{
    m_cXY = szXY;
    NeedParentUpdate();
}
int CControlUI::GetFixedWidth() const
{
    return m_cxyFixed.cx;
}
void CControlUI::SetFixedWidth(int cx)
{
    if (cx < 0)
        return;
    m_cxyFixed.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetFixedHeight() const
{
    return m_cxyFixed.cy;
}
void CControlUI::SetFixedHeight(int cy)
{
    if (cy < 0)
        return;
    m_cxyFixed.cy = cy;
    NeedParentUpdate();
}
int CControlUI::GetMinWidth() const
{
    return m_cxyMin.cx;
}
void CControlUI::SetMinWidth(int cx)
{
    if (cx < 0)
        return;
    m_cxyMin.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMaxWidth() const
{
    return m_cxyMax.cx;
}
void CControlUI::SetMaxWidth(int cx)
{
    if (cx < 0)
        return;
    m_cxyMax.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMinHeight() const
{
    return m_cxyMin.cy;
}
void CControlUI::SetMinHeight(int cy)
{
    if (cy < 0)
        return;
    m_cxyMin.cy = cy;
    NeedParentUpdate();
}
int CControlUI::GetMaxHeight() const
{
    return m_cxyMax.cy;
}
void CControlUI::SetMaxHeight(int cy)
{
    if (cy < 0)
        return;
    m_cxyMax.cy = cy;
    NeedParentUpdate();
}
bool CControlUI::IsFloat() const
{
    return m_bFloat;
}
void CControlUI::SetFloat(bool bFloat)
{
    if (m_bFloat == bFloat)
        return;
    m_bFloat = bFloat;
    NeedParentUpdate();
}
// The base estimate ignores the space offered and returns the fixed size.
SIZE CControlUI::EstimateSize(SIZE)
{
    return m_cxyFixed;
}

CDuiString CControlUI::GetToolTip() const
{
    return m_sToolTip.c_str();
}
void CControlUI::SetToolTip(LPCTSTR pstrText)
{
    m_sToolTip = pstrText ? pstrText : L"";
}
CDuiString CControlUI::GetUserData() const
{
    return m_sUserData.c_str();
}
void CControlUI::SetUserData(LPCTSTR pstrText)
{
    m_sUserData = pstrText ? pstrText : L"";
}
UINT_PTR CControlUI::GetTag() const
{
    return m_pTag;
}
void CControlUI::SetTag(UINT_PTR pTag)
{
    m_pTag = pTag;
}

bool CControlUI::IsVisible() const
{
    // Both the control's own flag and the internal flag set through SetInternVisible must be true,
    // so clearing either one hides the control.
    return m_bVisible && m_bInternVisible;
}
void CControlUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible)
        return;
    // Visibility is captured before the change so that relayout and repaint happen only when the
    // effective visibility flips. For example, showing a control whose internal flag is false
    // changes nothing on screen.
    bool wasVisible = IsVisible();
    m_bVisible = bVisible;
    // A control being hidden drops its own focus flag and also clears the manager's focus if it
    // holds it.
    if (m_bFocused && !bVisible)
        m_bFocused = false;
    if (m_pManager && !bVisible && m_pManager->GetFocus() == this)
        m_pManager->SetFocus(nullptr);
    if (wasVisible != IsVisible()) {
        NeedParentUpdate();
        // This calls the manager directly rather than Invalidate, because Invalidate skips a
        // control that is now hidden and the area it leaves must still be repainted.
        if (m_pManager)
            m_pManager->Invalidate(m_rcItem);
    }
}
void CControlUI::SetInternVisible(bool bVisible)
{
    // Unlike SetVisible, this neither relayouts nor repaints; when hiding, it only takes the
    // manager's focus away from this control.
    m_bInternVisible = bVisible;
    if (!bVisible && m_pManager && m_pManager->GetFocus() == this)
        m_pManager->SetFocus(nullptr);
}
bool CControlUI::IsEnabled() const
{
    return m_bEnabled;
}
void CControlUI::SetEnabled(bool bEnable)
{
    if (m_bEnabled == bEnable)
        return;
    m_bEnabled = bEnable;
    Invalidate();
}
bool CControlUI::IsMouseEnabled() const
{
    return m_bMouseEnabled;
}
void CControlUI::SetMouseEnabled(bool bEnable)
{
    m_bMouseEnabled = bEnable;
}
bool CControlUI::IsFocused() const
{
    return m_bFocused;
}
void CControlUI::SetFocus()
{
    if (m_pManager)
        m_pManager->SetFocus(this);
}
bool CControlUI::IsClickableInCaption() const
{
    return false;
}

CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    // Each flag filters out this control. UIFIND_HITTEST reads pData as a POINT, so callers using
    // it must pass a POINT*. The base control has no children, so Proc sees only this control and
    // its result is returned as is.
    if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible())
        return nullptr;
    if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled())
        return nullptr;
    if ((uFlags & UIFIND_HITTEST) != 0 &&
        (!m_bMouseEnabled || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))))
        return nullptr;
    return Proc(this, pData);
}

void CControlUI::Invalidate()
{
    // Does nothing without a manager or while the control is hidden.
    if (m_pManager && IsVisible())
        m_pManager->Invalidate(m_rcItem);
}
bool CControlUI::IsUpdateNeeded() const
{
    return m_bUpdateNeeded;
}
void CControlUI::NeedUpdate()
{
    // The control flags itself and then tells the manager that a layout pass is needed.
    m_bUpdateNeeded = true;
    if (m_pManager)
        m_pManager->NeedUpdate();
}
void CControlUI::NeedParentUpdate()
{
    // A child's size and padding are laid out by its parent, so the parent is flagged; a control
    // without a parent flags itself.
    if (m_pParent) {
        m_pParent->NeedUpdate();
    } else {
        NeedUpdate();
    }
}

void CControlUI::Init()
{
    // m_bInited makes DoInit run at most once over the control's lifetime.
    if (m_bInited)
        return;
    m_bInited = true;
    DoInit();
}
void CControlUI::DoInit() {}

// Event is the entry point. Subclasses change behaviour by overriding DoEvent.
void CControlUI::Event(TEventUI& event)
{
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event)
{
    // Focus changes are handled here and are not passed up to the parent.
    if (event.Type == UIEVENT_SETFOCUS) {
        m_bFocused = true;
        Invalidate();
        return;
    }
    if (event.Type == UIEVENT_KILLFOCUS) {
        m_bFocused = false;
        Invalidate();
        return;
    }
    // Everything else bubbles up to the parent (scroll wheel, keys...).
    if (m_pParent)
        m_pParent->DoEvent(event);
}

// Parses name="value" or name='value' pairs and applies each with SetAttribute. For example,
// text="Hi" width='40' applies text=Hi, then width=40. Parsing stops at the first pair that is
// malformed, and the pairs before it stay applied. A value cannot contain its own quote character
// but may contain the other one. Returns this so calls can be chained.
CControlUI* CControlUI::ApplyAttributeList(LPCTSTR pstrList)
{
    if (!pstrList)
        return this;
    std::wstring s = pstrList;
    size_t i = 0;
    while (i < s.size()) {
        // Skips only spaces, tabs, CR and LF before a name.
        while (i < s.size() && (s[i] == L' ' || s[i] == L'\t' || s[i] == L'\r' || s[i] == L'\n'))
            ++i;
        size_t eq = s.find(L'=', i);
        if (eq == std::wstring::npos)
            break;
        std::wstring name = s.substr(i, eq - i);
        // Only trailing spaces are trimmed, so a tab before the '=' stays part of the name.
        while (!name.empty() && name.back() == L' ')
            name.pop_back();
        size_t q = eq + 1;
        while (q < s.size() && s[q] == L' ')
            ++q;
        // An unquoted value ends parsing.
        if (q >= s.size() || (s[q] != L'"' && s[q] != L'\''))
            break;
        wchar_t quote = s[q];
        size_t end = s.find(quote, q + 1);
        if (end == std::wstring::npos)
            break;
        SetAttribute(name.c_str(), s.substr(q + 1, end - q - 1).c_str());
        // Parsing resumes right after the closing quote and needs no separator, so a="1"b="2"
        // yields both pairs.
        i = end + 1;
    }
    return this;
}

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT tmp;
    // Nothing is painted when the dirty area misses the control.
    if (!::IntersectRect(&tmp, &rcPaint, &m_rcItem))
        return;
    // Later layers are drawn on top of earlier ones, so the border ends up over the text and
    // images.
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintText(hDC);
    PaintBorder(hDC);
}

void CControlUI::PaintBkColor(HDC hDC)
{
    FillColor(hDC, m_rcItem, m_dwBackColor);
}
void CControlUI::PaintBkImage(HDC hDC)
{
    if (!m_sBkImage.empty())
        DrawImage(hDC, m_sBkImage);
}
void CControlUI::PaintStatusImage(HDC) {}
void CControlUI::PaintText(HDC) {}
void CControlUI::PaintBorder(HDC hDC)
{
    // A border colour of 0 means no border is drawn.
    if (m_dwBorderColor == 0)
        return;
    DrawBorder(hDC, m_rcItem, m_rcBorderSize, m_dwBorderColor);
}

bool CControlUI::DrawImage(HDC hDC, const std::wstring& image, const RECT* rcDest)
{
    if (!m_pManager || image.empty())
        return false;
    // The destination defaults to the whole item, and the item rectangle is passed as well.
    // Returns false when there is no manager or the description is empty.
    RECT rc = rcDest ? *rcDest : m_rcItem;
    return m_pManager->DrawImageDescription(hDC, rc, m_rcItem, image);
}

}  // namespace DuiLib
