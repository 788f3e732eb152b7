/*
 * Tests GetJsonString, which reads one string member of a top-level JSON object, and
 * ParseGameParams, which copies token, qzext and url into GameParams. The parameterised cases are
 * named through PrintTo and CaseName. Each case checks the returned flag and that the output
 * string is left untouched on failure. ParseGameParams succeeds only when a well-formed object has
 * a token member of any type, and only string members change their fields.
 */
#include "CaseName.h"
#include "PageJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StringCase {
    const char* name;
    std::string json;
    bool found;
    std::string value;
};

// gtest calls this to print a parameter, so a failure shows the case's name instead of its raw
// bytes.
void PrintTo(const StringCase& c, std::ostream* out)
{
    *out << c.name;
}

class GetJsonStringCasesTest : public testing::TestWithParam<StringCase> {};

TEST_P(GetJsonStringCasesTest, ReadsOnlyAStringMemberOfOneObject)
{
    const StringCase& c = GetParam();
    std::string value = "before";
    EXPECT_EQ(c.found, GetJsonString(c.json, "funcation_name", value));
    // On failure value must still be before, so callers can rely on the old text surviving.
    EXPECT_EQ(c.found ? c.value : std::string("before"), value);
}

// The rows cover blanks around the object, escapes decoded into UTF-8 with an escaped zero kept,
// and the first of two duplicate names. They also require refusal of non-objects, trailing text,
// cut-off input, non-string values, nested names and nesting 200000 levels deep.
INSTANTIATE_TEST_SUITE_P(
    PageJson, GetJsonStringCasesTest,
    testing::Values(StringCase{"Member", R"({"funcation_name":"CefOpenGame"})", true, "CefOpenGame"},
                    StringCase{"BlanksAround", " \r\n\t{\"funcation_name\" : \"x\"} \n", true, "x"},
                    StringCase{"EscapesDecoded", R"({"funcation_name":"a\"b\\c\u4e2d"})", true, "a\"b\\c\xe4\xb8\xad"},
                    StringCase{"EscapedZeroKept", R"({"funcation_name":"a\u0000b"})", true, std::string("a\0b", 3)},
                    StringCase{"FirstOfTwo", R"({"funcation_name":"one","funcation_name":"two"})", true, "one"},
                    StringCase{"Array", R"(["funcation_name","CefOpenGame"])", false, ""},
                    StringCase{"Empty", "", false, ""},
                    StringCase{"MoreTextAfter", R"({"funcation_name":"x"} {})", false, ""},
                    StringCase{"CutShort", R"({"funcation_name":"x")", false, ""},
                    StringCase{"Number", R"({"funcation_name":7})", false, ""},
                    StringCase{"Null", R"({"funcation_name":null})", false, ""},
                    StringCase{"Missing", R"({"function_name":"x"})", false, ""},
                    StringCase{"NameInside", R"({"a":{"funcation_name":"x"}})", false, ""},
                    StringCase{"DeepNesting", std::string(200000, '[') + std::string(200000, ']'), false, ""}),
    CaseName());

// A member name other than "funcation_name" is looked up the same way.
TEST(GetJsonStringTest, AnyMemberName)
{
    std::string value;
    EXPECT_TRUE(GetJsonString(R"({"token":"t","url":"u"})", "url", value));
    EXPECT_EQ("u", value);
}

GameParams Earlier()
{
    return GameParams{"oldToken", "oldExt", "oldUrl"};
}

void ExpectParams(const GameParams& expected, const GameParams& actual)
{
    EXPECT_EQ(expected.token, actual.token);
    EXPECT_EQ(expected.qzext, actual.qzext);
    EXPECT_EQ(expected.url, actual.url);
}

TEST(ParseGameParamsTest, StringMembersReplaceTheirFieldsAndMissingOnesStay)
{
    GameParams params = Earlier();
    // Fields absent from the JSON keep their earlier values, so qzext stays oldExt here.
    EXPECT_TRUE(ParseGameParams(R"({"token":"t1","url":"https://game.test/"})", params));
    ExpectParams({"t1", "oldExt", "https://game.test/"}, params);

    // Other members are ignored, and an empty token string still replaces the old token.
    EXPECT_TRUE(ParseGameParams(R"({"funcation_name":"CefOpenGame","token":"","qzext":"x"})", params));
    ExpectParams({"", "x", "https://game.test/"}, params);
}

TEST(ParseGameParamsTest, TokenOfAnotherTypeStillCountsButChangesNothing)
{
    // A token of any type makes the call succeed, but non-string values for token, url or qzext
    // leave the fields as they were.
    for (const char* json : {R"({"token":null})", R"({"token":12,"url":5})", R"({"token":{},"qzext":[]})"}) {
        GameParams params = Earlier();
        EXPECT_TRUE(ParseGameParams(json, params)) << json;
        ExpectParams(Earlier(), params);
    }
}

TEST(ParseGameParamsTest, NoTokenMemberOrNoObjectChangesNothing)
{
    // Without a token member or without one complete object the call fails and nothing changes,
    // even when url or qzext are strings.
    for (const char* json : {R"({"url":"u"})", R"({"qzext":"x","url":"u"})", R"(["token"])", "", "token",
                             R"({"token":"t")", R"({"token":"t"} x)"}) {
        GameParams params = Earlier();
        EXPECT_FALSE(ParseGameParams(json, params)) << json;
        ExpectParams(Earlier(), params);
    }
}

}  // namespace
