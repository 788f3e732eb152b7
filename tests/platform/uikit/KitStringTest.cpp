// The kit's string: the operations a program may use, at their edges.
#include <UIlib.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using DuiLib::CDuiString;

// Each case builds a string through a bounded constructor, a cut or a concatenation. Counts past
// the end are clipped to what exists, so Mid(40) gives empty text and Right(99) gives the whole
// text, rather than failing.
TEST(KitStringTest, CutsAndFindsWithinItsBounds)
{
    const CDuiString text(L"skin\\main.xml");
    struct Case {
        CDuiString got;
        const wchar_t* expected;
    } cases[] = {
        {CDuiString(L"abcdef", 3), L"abc"},
        {CDuiString(L"ab", 10), L"ab"},
        {CDuiString(nullptr), L""},
        {text.Left(4), L"skin"},
        {text.Mid(5), L"main.xml"},
        {text.Mid(5, 4), L"main"},
        {text.Mid(40), L""},
        {text.Right(3), L"xml"},
        {text.Right(99), L"skin\\main.xml"},
        {CDuiString(L"a") + L"b" + CDuiString(L'c'), L"abc"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.got.GetData());
    // In skin\main.xml the backslash is at index 4, so a search starting at 5 finds nothing and
    // returns -1. The text xml begins at 10, and the length is 13.
    EXPECT_EQ(4, text.Find(L'\\'));
    EXPECT_EQ(-1, text.Find(L'\\', 5));
    EXPECT_EQ(10, text.Find(L"xml"));
    EXPECT_EQ(-1, text.Find(L"png"));
    EXPECT_EQ(13, text.GetLength());
    EXPECT_TRUE(CDuiString().IsEmpty());
}

TEST(KitStringTest, ComparesWithAndWithoutCase)
{
    const CDuiString name(L"btnClose");
    EXPECT_TRUE(name == L"btnClose");
    EXPECT_TRUE(name != L"btnclose");
    // The == operator is case-sensitive, as the line before shows; CompareNoCase returns 0 for the
    // same letters in any case.
    EXPECT_EQ(0, name.CompareNoCase(L"BTNCLOSE"));
    EXPECT_TRUE(CDuiString() == nullptr) << "null compares as the empty text";
    CDuiString built;
    built += L"a";
    built += L'b';
    built += CDuiString(L"c");
    EXPECT_STREQ(L"abc", static_cast<LPCTSTR>(built));
}

}  // namespace
