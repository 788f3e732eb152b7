// The attributes a control takes from its layout, each through its setter, on a control outside
// any window.
#include <UIlib.h>

#include <gtest/gtest.h>

#include <functional>

using namespace DuiLib;

namespace {

struct AttributeCase {
    const wchar_t* name;
    const wchar_t* value;
    const char* expected;
    std::function<bool(const CControlUI&)> holds;
};

const UINT kHorizontal = DT_LEFT | DT_CENTER | DT_RIGHT;
const UINT kVertical = DT_TOP | DT_VCENTER | DT_BOTTOM;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(ControlAttributesTest, EachAttributeReachesItsSetter)
{
    const AttributeCase cases[] = {
        {L"pos", L"10,20,110,70", "offset 10,20, size 100x50",
         [](const CControlUI& c) {
             return c.GetFixedXY().cx == 10 && c.GetFixedXY().cy == 20 && c.GetFixedWidth() == 100 &&
                    c.GetFixedHeight() == 50;
         }},
        {L"PoS", L"1,2,4,8", "names compare without regard to case",
         [](const CControlUI& c) { return c.GetFixedWidth() == 3 && c.GetFixedHeight() == 6; }},
        {L"bordersize", L"2", "one width on every side",
         [](const CControlUI& c) {
             return SameRect(c.GetBorderSize(), RECT{2, 2, 2, 2});
         }},
        {L"bordersize", L"1,2,3,4", "a width per side",
         [](const CControlUI& c) {
             return SameRect(c.GetBorderSize(), RECT{1, 2, 3, 4});
         }},
        {L"bkcolor1", L"#FF102030", "the second name of the background colour",
         [](const CControlUI& c) { return c.GetBkColor() == 0xFF102030; }},
        {L"align", L"Right Bottom", "a side across and a side down",
         [](const CControlUI& c) {
             return (c.GetTextStyle() & kHorizontal) == DT_RIGHT && (c.GetTextStyle() & kVertical) == DT_BOTTOM;
         }},
        {L"valign", L"top", "the top, the middle no longer",
         [](const CControlUI& c) { return (c.GetTextStyle() & kVertical) == DT_TOP; }},
        {L"endellipsis", L"true", "an ellipsis at the end",
         [](const CControlUI& c) { return (c.GetTextStyle() & DT_END_ELLIPSIS) != 0; }},
        {L"multiline", L"true", "several lines, broken at words",
         [](const CControlUI& c) {
             return (c.GetTextStyle() & DT_WORDBREAK) != 0 && (c.GetTextStyle() & DT_SINGLELINE) == 0;
         }},
        {L"visible", L"false", "hidden", [](const CControlUI& c) { return !c.IsVisible(); }},
        {L"tooltip", L"tip", "the tooltip", [](const CControlUI& c) { return c.GetToolTip() == L"tip"; }},
        {L"homepage", L"about:blank", "an attribute of another kit changes nothing",
         [](const CControlUI& c) {
             const CControlUI fresh;
             return c.GetTextStyle() == fresh.GetTextStyle() && c.GetFixedWidth() == fresh.GetFixedWidth() &&
                    c.IsVisible() && c.GetText().IsEmpty();
         }},
    };
    for (const AttributeCase& test : cases) {
        SCOPED_TRACE(test.expected);
        CControlUI control;
        control.SetAttribute(test.name, test.value);
        EXPECT_TRUE(test.holds(control));
    }
}

TEST(ControlAttributesTest, ValignAfterAlignKeepsTheSideAcross)
{
    CControlUI control;
    control.ApplyAttributeList(L"align=\"center\" valign=\"bottom\" wordbreak=\"false\"");
    EXPECT_EQ(control.GetTextStyle() & kHorizontal, static_cast<UINT>(DT_CENTER));
    EXPECT_EQ(control.GetTextStyle() & kVertical, static_cast<UINT>(DT_BOTTOM));
    EXPECT_NE(control.GetTextStyle() & DT_SINGLELINE, 0u);
}
