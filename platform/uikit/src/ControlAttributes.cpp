// The attributes every control takes from its layout: one setter per attribute name.
#include "uikit/UIControl.h"

#include "TextCase.h"

#include <map>
#include <string>

#include "Util.h"

namespace DuiLib {

using namespace detail;

namespace {

// This is a substring test, so a lowercased value such as vcenter also counts as naming center.
bool Names(const std::wstring& value, const wchar_t* word)
{
    return value.find(word) != std::wstring::npos;
}

// "align" may name a side across and a side down at once ("left bottom"); each named side replaces
// the others of its direction.
UINT Aligned(UINT style, const std::wstring& value)
{
    // The checks run in a fixed order, so a value naming both left and right ends up
    // right-aligned. DT_LEFT and DT_TOP are zero in the Windows headers, so their branches work by
    // clearing the other bits. Example: "left bottom" applied to DT_CENTER|DT_VCENTER gives
    // DT_LEFT|DT_BOTTOM.
    if (Names(value, L"left")) {
        style &= ~(DT_CENTER | DT_RIGHT);
        style |= DT_LEFT;
    }
    if (Names(value, L"center")) {
        style &= ~(DT_LEFT | DT_RIGHT);
        style |= DT_CENTER;
    }
    if (Names(value, L"right")) {
        style &= ~(DT_LEFT | DT_CENTER);
        style |= DT_RIGHT;
    }
    if (Names(value, L"top")) {
        style &= ~(DT_BOTTOM | DT_VCENTER);
        style |= DT_TOP;
    }
    if (Names(value, L"bottom")) {
        style &= ~(DT_TOP | DT_VCENTER);
        style |= DT_BOTTOM;
    }
    return style;
}

// "valign": top, bottom, or anything else for the middle.
UINT VerticallyAligned(UINT style, const std::wstring& value)
{
    // All vertical bits are cleared first. The comparison is exact, so "top " with a trailing
    // space means the middle.
    style &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (value == L"top") {
        style |= DT_TOP;
    } else if (value == L"bottom") {
        style |= DT_BOTTOM;
    } else {
        style |= DT_VCENTER;
    }
    return style;
}

UINT WithEndEllipsis(UINT style, bool on)
{
    return on ? style | DT_END_ELLIPSIS : style & ~DT_END_ELLIPSIS;
}

UINT WithLineBreaks(UINT style, bool on)
{
    // On, it drops DT_SINGLELINE and adds DT_WORDBREAK; off, it does the reverse.
    return on ? (style & ~DT_SINGLELINE) | DT_WORDBREAK : (style | DT_SINGLELINE) & ~DT_WORDBREAK;
}

}  // namespace

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    using Setter = void (*)(CControlUI & c, LPCTSTR value);
    // Shared setter: bkcolor and bkcolor1 both set the one background colour, so whichever comes
    // later wins.
    static const Setter backColor = [](CControlUI& c, LPCTSTR v) { c.SetBkColor(ParseColor(v)); };
    static const Setter lineBreaks = [](CControlUI& c, LPCTSTR v) {
        // This writes the style directly and does not call Invalidate, unlike align and valign.
        c.m_uTextStyle = WithLineBreaks(c.m_uTextStyle, ParseBool(v));
    };
    // The map is built once, on the first call. It is keyed by lowercase names, and the lookup
    // lowercases the incoming name, so attribute names are case-insensitive.
    static const std::map<std::wstring, Setter> kSetters = {
        {L"pos",
         [](CControlUI& c, LPCTSTR v) {
             // The value "l,t,r,b" gives offset and size. For example, "10,20,110,50" gives offset
             // (10,20), width 100 and height 30. A negative size is dropped by the guard in the
             // fixed-size setters.
             RECT rc = ParseRect(v);
             c.SetFixedXY(SIZE{rc.left, rc.top});
             c.SetFixedWidth(rc.right - rc.left);
             c.SetFixedHeight(rc.bottom - rc.top);
         }},
        {L"padding", [](CControlUI& c, LPCTSTR v) { c.SetPadding(ParseRect(v)); }},
        {L"bkcolor", backColor},
        {L"bkcolor1", backColor},
        {L"bordercolor", [](CControlUI& c, LPCTSTR v) { c.SetBorderColor(ParseColor(v)); }},
        {L"bordersize",
         [](CControlUI& c, LPCTSTR v) {
             // One width for every side, or "l,t,r,b".
             if (std::wstring(v ? v : L"").find(L',') == std::wstring::npos) {
                 // For example, "2" sets every side to 2, while "1,0,1,0" sets each side
                 // separately.
                 c.SetBorderSize(ParseInt(v));
             } else {
                 c.SetBorderSize(ParseRect(v));
             }
         }},
        {L"borderround", [](CControlUI& c, LPCTSTR v) { c.SetBorderRound(ParseSize(v)); }},
        {L"bkimage", [](CControlUI& c, LPCTSTR v) { c.SetBkImage(v); }},
        {L"width", [](CControlUI& c, LPCTSTR v) { c.SetFixedWidth(ParseInt(v)); }},
        {L"height", [](CControlUI& c, LPCTSTR v) { c.SetFixedHeight(ParseInt(v)); }},
        {L"minwidth", [](CControlUI& c, LPCTSTR v) { c.SetMinWidth(ParseInt(v)); }},
        {L"minheight", [](CControlUI& c, LPCTSTR v) { c.SetMinHeight(ParseInt(v)); }},
        {L"maxwidth", [](CControlUI& c, LPCTSTR v) { c.SetMaxWidth(ParseInt(v)); }},
        {L"maxheight", [](CControlUI& c, LPCTSTR v) { c.SetMaxHeight(ParseInt(v)); }},
        {L"name", [](CControlUI& c, LPCTSTR v) { c.SetName(v); }},
        {L"text", [](CControlUI& c, LPCTSTR v) { c.SetText(v); }},
        {L"tooltip", [](CControlUI& c, LPCTSTR v) { c.SetToolTip(v); }},
        {L"userdata", [](CControlUI& c, LPCTSTR v) { c.SetUserData(v); }},
        {L"enabled", [](CControlUI& c, LPCTSTR v) { c.SetEnabled(ParseBool(v)); }},
        {L"mouse", [](CControlUI& c, LPCTSTR v) { c.SetMouseEnabled(ParseBool(v)); }},
        {L"visible", [](CControlUI& c, LPCTSTR v) { c.SetVisible(ParseBool(v)); }},
        {L"float", [](CControlUI& c, LPCTSTR v) { c.SetFloat(ParseBool(v)); }},
        {L"font", [](CControlUI& c, LPCTSTR v) { c.SetFont(ParseInt(v)); }},
        {L"textcolor", [](CControlUI& c, LPCTSTR v) { c.SetTextColor(ParseColor(v)); }},
        {L"textpadding", [](CControlUI& c, LPCTSTR v) { c.SetTextPadding(ParseRect(v)); }},
        {L"align",
         [](CControlUI& c, LPCTSTR v) {
             // The value is lowercased first, so "Left" works as well.
             c.m_uTextStyle = Aligned(c.m_uTextStyle, ToLowerText(v ? v : L""));
             c.Invalidate();
         }},
        {L"valign",
         [](CControlUI& c, LPCTSTR v) {
             c.m_uTextStyle = VerticallyAligned(c.m_uTextStyle, ToLowerText(v ? v : L""));
             c.Invalidate();
         }},
        {L"endellipsis",
         [](CControlUI& c, LPCTSTR v) { c.m_uTextStyle = WithEndEllipsis(c.m_uTextStyle, ParseBool(v)); }},
        {L"multiline", lineBreaks},
        {L"wordbreak", lineBreaks},
    };
    // Any other attribute is ignored, as the kit's layouts may carry attributes of other kits.
    const auto it = kSetters.find(ToLowerText(pstrName ? pstrName : L""));
    // Unknown names have no effect, and the value is passed on unchanged.
    if (it != kSetters.end())
        it->second(*this, pstrValue);
}

}  // namespace DuiLib
