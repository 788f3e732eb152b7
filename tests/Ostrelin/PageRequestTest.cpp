/*
 * Checks that PageActionOf picks a PageAction only when a top-level JSON object has a string
 * funcation_name equal, case included, to a known name. Anything else gives PageAction::None.
 */
#include "CaseName.h"
#include "PageRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DispatchCase {
    const char* name;
    std::string json;
    PageAction action;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const DispatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageActionCasesTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(PageActionCasesTest, NamesAreMatchedExactly)
{
    EXPECT_EQ(GetParam().action, PageActionOf(GetParam().json));
}

// The key is spelled funcation_name. The correct spelling function_name gives None, as do other
// cases, a trailing blank, a non-string value, text that is not JSON, empty text and an array.
INSTANTIATE_TEST_SUITE_P(
    PageRequest, PageActionCasesTest,
    testing::Values(DispatchCase{"OpenGame", R"({"funcation_name":"CefOpenGame","token":"t"})", PageAction::OpenGame},
                    DispatchCase{"OpenWebGame", R"({"url":"u","funcation_name":"CefOpenWebGame"})",
                                 PageAction::OpenWebGame},
                    DispatchCase{"MouseMove", R"({"funcation_name":"CefMouseMove"})", PageAction::MouseMove},
                    DispatchCase{"LowerCase", R"({"funcation_name":"cefopengame","token":"t"})", PageAction::None},
                    DispatchCase{"UpperCase", R"({"funcation_name":"CEFOPENGAME"})", PageAction::None},
                    DispatchCase{"TrailingBlank", R"({"funcation_name":"CefOpenGame "})", PageAction::None},
                    DispatchCase{"OtherBridgeName", R"({"funcation_name":"QZ_OpenGame"})", PageAction::None},
                    DispatchCase{"Unknown", R"({"funcation_name":"Nothing"})", PageAction::None},
                    DispatchCase{"CorrectSpelling", R"({"function_name":"CefOpenGame"})", PageAction::None},
                    DispatchCase{"NameNotAString", R"({"funcation_name":["CefOpenGame"]})", PageAction::None},
                    DispatchCase{"NotJson", "CefOpenGame", PageAction::None},
                    DispatchCase{"Empty", "", PageAction::None},
                    DispatchCase{"Array", R"([{"funcation_name":"CefOpenGame"}])", PageAction::None}),
    CaseName());

}  // namespace
