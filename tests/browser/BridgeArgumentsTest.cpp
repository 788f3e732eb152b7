// The renderer's side of the bridge: the type rule of the bridge message and the signing call.
#include <gtest/gtest.h>

#include <JsBridgeNames.h>
#include <VemoSettings.h>

#include "BridgeMap.h"
#include "CBrowserV8Handler.h"

namespace {

TEST(BridgeArgumentsTest, TextsBooleansAndWholeNumbersTravelOtherValuesAsNull)
{
    const CefV8ValueList arguments = {
        CefV8Value::CreateString("text"), CefV8Value::CreateDouble(7),   CefV8Value::CreateDouble(1.5),
        CefV8Value::CreateBool(true),     CefV8Value::CreateBool(false), CefV8Value::CreateDouble(4294967296.0),
        CefV8Value::CreateNull(),         CefV8Value::CreateUndefined(), CefV8Value::CreateObject(nullptr, nullptr),
    };
    CefRefPtr<CefListValue> list = CefListValue::Create();
    FillBridgeArguments(arguments, list);
    ASSERT_EQ(arguments.size(), list->GetSize());
    const cef_value_type_t types[] = {VTYPE_STRING, VTYPE_INT,  VTYPE_NULL, VTYPE_BOOL, VTYPE_BOOL,
                                      VTYPE_NULL,   VTYPE_NULL, VTYPE_NULL, VTYPE_NULL};
    for (size_t i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(types[i], list->GetType(i)) << "argument " << i;
    EXPECT_EQ(7, list->GetInt(1));
    EXPECT_TRUE(list->GetBool(3));
    EXPECT_FALSE(list->GetBool(4));
}

TEST(BridgeHandlerTest, SignsTheTextWithTheSaltWhenTheNameIsOnTheMap)
{
    CefRefPtr<CBrowserV8Handler> handler = new CBrowserV8Handler();
    CefRefPtr<CefV8Value> result;
    CefString exception;
    EXPECT_FALSE(
        handler->Execute(JsBridgeNames::QZ_GetSign, nullptr, {CefV8Value::CreateString("abc")}, result, exception));
    TheBridgeMap()[JsBridgeNames::QZ_GetSign] = nullptr;
    ASSERT_TRUE(
        handler->Execute(JsBridgeNames::QZ_GetSign, nullptr, {CefV8Value::CreateString("abc")}, result, exception));
    ASSERT_TRUE(result && result->IsString());
    // Worked out apart from the code, for the repository's test salt: a build with a salt of its own
    // has no known answer here.
    if (std::string(VEMO_BRIDGE_SIGN_SALT) == "placeholder-salt..")
        EXPECT_EQ("{\"sign\":\"24FFEAD7CECD85A0C575C8CAE65B0FA9\"}", result->GetStringValue().ToString());
    else
        ADD_FAILURE() << "no known signature for the salt of this build";
    result = nullptr;
    EXPECT_TRUE(handler->Execute(JsBridgeNames::QZ_GetSign, nullptr, {}, result, exception));
    EXPECT_FALSE(result) << "no argument, no result";
    TheBridgeMap().erase(JsBridgeNames::QZ_GetSign);
}

}  // namespace
