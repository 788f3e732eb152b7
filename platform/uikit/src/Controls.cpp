/*
 * Implements concrete controls on top of CControlUI. CLabelUI draws padded text, and CTextUI adds
 * only its own class and interface name. CButtonUI tracks hot, pushed and captured state from
 * mouse and keys, picks its image and text colour by that state, and sends a click through
 * Activate. CProgressUI keeps its value within the range from min to max and paints the filled
 * share of its area. Each SetAttribute handles its own names and passes the rest to the label's.
 */
#include "uikit/UIControls.h"

#include "TextCase.h"

#include <algorithm>

#include "Render.h"
#include "Util.h"
#include "uikit/UIManager.h"

namespace DuiLib {

using namespace detail;

// ---------------------------------------------------------------- CLabelUI

CLabelUI::CLabelUI()
{
    m_uTextStyle = DT_VCENTER | DT_SINGLELINE | DT_LEFT;
}
LPCTSTR CLabelUI::GetClass() const
{
    return L"LabelUI";
}
LPVOID CLabelUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_LABEL))
        return this;
    return CControlUI::GetInterface(pstrName);
}

void CLabelUI::PaintText(HDC hDC)
{
    if (m_sText.empty())
        return;
    // Padding shrinks the text area. For example, item (0,0,100,30) with padding (5,2,5,2) gives
    // (5,2,95,28).
    RECT rc = m_rcItem;
    rc.left += m_rcTextPadding.left;
    rc.top += m_rcTextPadding.top;
    rc.right -= m_rcTextPadding.right;
    rc.bottom -= m_rcTextPadding.bottom;
    // The colour chosen on purpose is used first, then the manager's default, then opaque black. A
    // disabled label always uses a fixed grey.
    DWORD color = m_bTextColorSet ? m_dwTextColor : (m_pManager ? m_pManager->GetDefaultTextColor() : 0xFF000000);
    if (!IsEnabled())
        color = 0xFFA7A6AA;
    DrawTextIn(hDC, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle);
}

LPCTSTR CTextUI::GetClass() const
{
    return L"TextUI";
}
LPVOID CTextUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_TEXT))
        return this;
    return CLabelUI::GetInterface(pstrName);
}

// ---------------------------------------------------------------- CButtonUI

CButtonUI::CButtonUI()
{
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}
LPCTSTR CButtonUI::GetClass() const
{
    return L"ButtonUI";
}
LPVOID CButtonUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_BUTTON))
        return this;
    return CLabelUI::GetInterface(pstrName);
}

bool CButtonUI::Activate()
{
    // The click is sent only when the button is visible and enabled.
    if (!CControlUI::Activate())
        return false;
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
    return true;
}

void CButtonUI::SetEnabled(bool bEnable)
{
    CControlUI::SetEnabled(bEnable);
    // Disabling clears the hot, pushed and captured bits, so the button does not look pressed when
    // it is enabled again.
    if (!bEnable)
        m_uButtonState = 0;
}

bool CButtonUI::IsClickableInCaption() const
{
    return true;
}

CDuiString CButtonUI::GetNormalImage() const
{
    return m_sNormalImage.c_str();
}
void CButtonUI::SetNormalImage(LPCTSTR pStrImage)
{
    m_sNormalImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
CDuiString CButtonUI::GetHotImage() const
{
    return m_sHotImage.c_str();
}
void CButtonUI::SetHotImage(LPCTSTR pStrImage)
{
    m_sHotImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
CDuiString CButtonUI::GetPushedImage() const
{
    return m_sPushedImage.c_str();
}
void CButtonUI::SetPushedImage(LPCTSTR pStrImage)
{
    m_sPushedImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
CDuiString CButtonUI::GetFocusedImage() const
{
    return m_sFocusedImage.c_str();
}
void CButtonUI::SetFocusedImage(LPCTSTR pStrImage)
{
    m_sFocusedImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
CDuiString CButtonUI::GetDisabledImage() const
{
    return m_sDisabledImage.c_str();
}
void CButtonUI::SetDisabledImage(LPCTSTR pStrImage)
{
    m_sDisabledImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
DWORD CButtonUI::GetHotTextColor() const
{
    return m_dwHotTextColor;
}
void CButtonUI::SetHotTextColor(DWORD dwColor)
{
    m_dwHotTextColor = dwColor;
}
DWORD CButtonUI::GetPushedTextColor() const
{
    return m_dwPushedTextColor;
}
void CButtonUI::SetPushedTextColor(DWORD dwColor)
{
    m_dwPushedTextColor = dwColor;
}
UINT CButtonUI::GetButtonState() const
{
    return m_uButtonState;
}

void CButtonUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS: CControlUI::DoEvent(event); return;
    case UIEVENT_KEYDOWN:
        // Space and Enter activate the button; other keys fall through to the label's DoEvent.
        if (IsEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        // The press counts only inside the item. The case always returns, so a mouse-down never
        // reaches the parent.
        if (IsEnabled() && ::PtInRect(&m_rcItem, event.ptMouse)) {
            m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        // While captured, the pushed look follows the pointer as it leaves and re-enters the item.
        if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
            if (::PtInRect(&m_rcItem, event.ptMouse)) {
                m_uButtonState |= UISTATE_PUSHED;
            } else {
                m_uButtonState &= ~UISTATE_PUSHED;
            }
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONUP:
        if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
            // Whether the pointer is inside is read before the state is cleared; the button
            // activates only when released inside.
            bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (inside)
                Activate();  // may destroy the window: nothing of this object is used after it
        }
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        // Leaving clears the hot state even while the button is disabled.
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_SETCURSOR: ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */)); return;
    default: break;
    }
    // Any event not handled above goes to the label's DoEvent, which passes it up to the parent.
    CLabelUI::DoEvent(event);
}

void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const std::wstring n = ToLowerText(pstrName ? pstrName : L"");
    if (n == L"normalimage") {
        SetNormalImage(pstrValue);
    } else if (n == L"hotimage") {
        SetHotImage(pstrValue);
    } else if (n == L"pushedimage") {
        SetPushedImage(pstrValue);
    } else if (n == L"focusedimage") {
        SetFocusedImage(pstrValue);
    } else if (n == L"disabledimage") {
        SetDisabledImage(pstrValue);
    } else if (n == L"hottextcolor") {
        // The hot and pushed colour setters do not repaint; the new colours show at the next
        // paint.
        SetHotTextColor(ParseColor(pstrValue));
    } else if (n == L"pushedtextcolor") {
        SetPushedTextColor(ParseColor(pstrValue));
    } else {
        CLabelUI::SetAttribute(pstrName, pstrValue);
    }
}

void CButtonUI::PaintStatusImage(HDC hDC)
{
    // Priority runs disabled, then pushed, then hot, then focused. A state with no image falls
    // back to the normal image, not to the next state: a hot button with no hot image shows the
    // normal image even when focused.
    const std::wstring* image = nullptr;
    if (!IsEnabled()) {
        if (!m_sDisabledImage.empty())
            image = &m_sDisabledImage;
    } else if ((m_uButtonState & UISTATE_PUSHED) != 0) {
        if (!m_sPushedImage.empty())
            image = &m_sPushedImage;
    } else if ((m_uButtonState & UISTATE_HOT) != 0) {
        if (!m_sHotImage.empty())
            image = &m_sHotImage;
    } else if (IsFocused()) {
        if (!m_sFocusedImage.empty())
            image = &m_sFocusedImage;
    }
    if (!image && !m_sNormalImage.empty())
        image = &m_sNormalImage;
    if (image)
        DrawImage(hDC, *image);
}

void CButtonUI::PaintText(HDC hDC)
{
    if (m_sText.empty())
        return;
    // The colour is swapped only for this paint and then restored, so the chosen colour and its
    // flag survive. A hot or pushed colour of 0 counts as unset.
    DWORD saved = m_dwTextColor;
    bool savedSet = m_bTextColorSet;
    if ((m_uButtonState & UISTATE_PUSHED) != 0 && m_dwPushedTextColor != 0) {
        m_dwTextColor = m_dwPushedTextColor;
        m_bTextColorSet = true;
    } else if ((m_uButtonState & UISTATE_HOT) != 0 && m_dwHotTextColor != 0) {
        m_dwTextColor = m_dwHotTextColor;
        m_bTextColorSet = true;
    }
    CLabelUI::PaintText(hDC);
    m_dwTextColor = saved;
    m_bTextColorSet = savedSet;
}

// ---------------------------------------------------------------- CProgressUI

CProgressUI::CProgressUI()
{
    m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
}
LPCTSTR CProgressUI::GetClass() const
{
    return L"ProgressUI";
}
LPVOID CProgressUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_PROGRESS))
        return this;
    return CLabelUI::GetInterface(pstrName);
}

bool CProgressUI::IsHorizontal() const
{
    return m_bHorizontal;
}
void CProgressUI::SetHorizontal(bool bHorizontal)
{
    m_bHorizontal = bHorizontal;
    Invalidate();
}
int CProgressUI::GetMinValue() const
{
    return m_nMin;
}
void CProgressUI::SetMinValue(int nMin)
{
    m_nMin = nMin;
    // Keeps min at or below max, then clamps the current value into the new range.
    if (m_nMax < m_nMin)
        m_nMax = m_nMin;
    SetValue(m_nValue);
    Invalidate();
}
int CProgressUI::GetMaxValue() const
{
    return m_nMax;
}
void CProgressUI::SetMaxValue(int nMax)
{
    m_nMax = nMax;
    if (m_nMin > m_nMax)
        m_nMin = m_nMax;
    SetValue(m_nValue);
    Invalidate();
}
int CProgressUI::GetValue() const
{
    return m_nValue;
}
void CProgressUI::SetValue(int nValue)
{
    // For example, with min 0 and max 100, a value of 150 is stored as 100.
    nValue = std::max(m_nMin, std::min(nValue, m_nMax));
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    Invalidate();
}
CDuiString CProgressUI::GetForeImage() const
{
    return m_sForeImage.c_str();
}
void CProgressUI::SetForeImage(LPCTSTR pStrImage)
{
    m_sForeImage = pStrImage ? pStrImage : L"";
    Invalidate();
}
DWORD CProgressUI::GetForeColor() const
{
    return m_dwForeColor;
}
void CProgressUI::SetForeColor(DWORD dwColor)
{
    m_dwForeColor = dwColor;
    Invalidate();
}
bool CProgressUI::IsStretchForeImage() const
{
    return m_bStretchForeImage;
}
void CProgressUI::SetStretchForeImage(bool bStretch)
{
    m_bStretchForeImage = bStretch;
    Invalidate();
}

RECT CProgressUI::GetForeRect() const
{
    RECT rc = m_rcItem;
    int range = m_nMax - m_nMin;
    // An empty range gives an empty bar. Example: min 0, max 200, value 50 and width 120 gives a
    // share of 0.25, so the bar is 30 px wide. A vertical bar grows up from the bottom.
    double share = range > 0 ? static_cast<double>(m_nValue - m_nMin) / range : 0.0;
    if (m_bHorizontal) {
        rc.right = rc.left + static_cast<LONG>((m_rcItem.right - m_rcItem.left) * share + 0.5);
    } else {
        rc.top = rc.bottom - static_cast<LONG>((m_rcItem.bottom - m_rcItem.top) * share + 0.5);
    }
    return rc;
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const std::wstring n = ToLowerText(pstrName ? pstrName : L"");
    if (n == L"foreimage") {
        SetForeImage(pstrValue);
    } else if (n == L"forecolor") {
        SetForeColor(ParseColor(pstrValue));
    } else if (n == L"hor") {
        SetHorizontal(ParseBool(pstrValue));
    } else if (n == L"min") {
        SetMinValue(ParseInt(pstrValue));
    } else if (n == L"max") {
        SetMaxValue(ParseInt(pstrValue));
    } else if (n == L"value") {
        SetValue(ParseInt(pstrValue));
    } else if (n == L"isstretchfore") {
        SetStretchForeImage(ParseBool(pstrValue));
    } else {
        CLabelUI::SetAttribute(pstrName, pstrValue);
    }
}

void CProgressUI::PaintStatusImage(HDC hDC)
{
    RECT fore = GetForeRect();
    // An empty filled area draws nothing.
    if (fore.right <= fore.left || fore.bottom <= fore.top)
        return;
    // A fore colour of 0 is skipped.
    if (m_dwForeColor != 0)
        FillColor(hDC, fore, m_dwForeColor);
    if (m_sForeImage.empty())
        return;
    // When stretched, the image is fitted into the filled rectangle. Otherwise it is drawn over
    // the whole item but clipped to the filled part, and SaveDC and RestoreDC undo the clip.
    if (m_bStretchForeImage) {
        DrawImage(hDC, m_sForeImage, &fore);
    } else {
        int saved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, fore.left, fore.top, fore.right, fore.bottom);
        DrawImage(hDC, m_sForeImage);
        ::RestoreDC(hDC, saved);
    }
}

}  // namespace DuiLib
