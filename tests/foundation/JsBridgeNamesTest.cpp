/*
 * Pins the contents and order of JsBridgeNames::kAllNames, an array of pointers to the named wide
 * strings. The list has 156 entries but only 155 distinct texts, because two members hold the same
 * text. Positions are checked one-based, both at the list's edges and at names the programs read.
 * Every name except two belongs to a prefix family, and lookups by text are case-sensitive.
 */
#include "JsBridgeNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

size_t CountOf(const std::wstring& text)
{
    // Compares the pointed-to text, not the pointers, so two members with equal text both count.
    return std::count_if(std::begin(JsBridgeNames::kAllNames), std::end(JsBridgeNames::kAllNames),
                         [&](const std::wstring* name) { return *name == text; });
}

}  // namespace

TEST(JsBridgeNamesTest, HoldsTheWholeListWithOneDuplicate)
{
    ASSERT_EQ(156u, std::size(JsBridgeNames::kAllNames));
    std::set<std::wstring> distinct;
    for (const std::wstring* name : JsBridgeNames::kAllNames)
        distinct.insert(*name);
    EXPECT_EQ(155u, distinct.size());
    EXPECT_EQ(2u, CountOf(L"onQZ_UserVerify_Center"));
    // The duplicate in the list comes from these two members having equal text, which the count of
    // two above confirms.
    EXPECT_EQ(JsBridgeNames::onQZ_UserVerify_Center, JsBridgeNames::onQZMsg_UserVerify_Center);
}

// Positions in the list, counted from one, of names the programs read and of the list's edges.
TEST(JsBridgeNamesTest, NamesStandInListOrder)
{
    const struct {
        size_t position;
        const wchar_t* text;
    } cases[] = {
        {1, L"QZ_MouseMove"},         {3, L"QZ_WindowScaleFactor"},
        {21, L"clientLogin"},         {34, L"QZ_GetSign"},
        {56, L"RC_TipsNotPopUp"},     {110, L"onQZ_UserVerify_Center"},
        {131, L"onQZ_SearchKeywrod"}, {146, L"onQZ_UserVerify_Center"},
        {150, L"CefOderRequest"},     {152, L"Cef_Function"},
        {153, L"CefOpenGame"},        {154, L"CefOpenWebGame"},
        {155, L"CefMouseMove"},       {156, L"onShowInstallUi"},
    };
    // position - 1 turns the one-based position into an index; positions 110 and 146 both hold the
    // duplicated text.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, *JsBridgeNames::kAllNames[c.position - 1]) << c.position;
}

TEST(JsBridgeNamesTest, FamiliesByPrefix)
{
    for (const std::wstring* name : JsBridgeNames::kAllNames) {
        // rfind with start 0 can only match at the beginning, so this tests for the prefixes QZ_,
        // on or Cef.
        const bool inFamily = name->rfind(L"QZ_", 0) == 0 || name->rfind(L"on", 0) == 0 || name->rfind(L"Cef", 0) == 0;
        EXPECT_EQ(!inFamily, *name == L"clientLogin" || *name == L"RC_TipsNotPopUp") << *name;
    }
}

TEST(JsBridgeNamesTest, ComparedWithExactCase)
{
    EXPECT_EQ(L"CefOpenGame", JsBridgeNames::CefOpenGame);
    EXPECT_EQ(0u, CountOf(L"cefopengame"));
    EXPECT_EQ(0u, CountOf(L"CEFOPENGAME"));
    EXPECT_EQ(1u, CountOf(L"CefOpenGame"));
}
