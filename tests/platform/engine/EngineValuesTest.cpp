// Text, command lines, values, JSON and script values: the parts of the engine that need no browser.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "include/cef_command_line.h"
#include "include/cef_parser.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"
#include "include/internal/cef_types_wrappers.h"

namespace {

TEST(EngineStringTest, Utf8AndWideGiveTheSameText)
{
    // Includes an empty string, plain ASCII, non-ASCII text and a 4-byte UTF-8 sequence, and each
    // must make the round trip through wide text unchanged.
    const char* utf8[] = {"", "plain", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xF0\x9F\x98\x80 emoji"};
    for (const char* text : utf8) {
        CefString fromUtf8(text);
        CefString fromWide(fromUtf8.ToWString());
        EXPECT_EQ(fromWide.ToString(), text);
        EXPECT_EQ(fromUtf8, fromWide);
    }
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, a surrogate pair.
    EXPECT_EQ(CefString("\xF0\x9F\x98\x80").length(), 2u) << "UTF-16 inside";
}

// Settings hold their texts as the framework's plain structures: a CefString made on a field's
// address writes into it, and every copy of the settings owns texts of its own.
TEST(EngineStringTest, SettingsTextsAreWrittenThroughTheFieldAndCopiedWithTheSettings)
{
    CefSettings settings;
    CefString(&settings.locale) = "zh-CN";
    CefString(&settings.cache_path) = L"C:\\first";
    CefString(&settings.cache_path) = L"C:\\\u7f13\u5b58";
    const CefSettings copy = settings;
    // Emptying the original after the copy shows that the copy keeps its own text.
    CefString(&settings.locale) = "";

    EXPECT_EQ(CefString(&copy.locale).ToString(), "zh-CN");
    EXPECT_EQ(CefString(&copy.cache_path).ToWString(), L"C:\\\u7f13\u5b58") << "the last text written";
    // The length counts UTF-16 units: "C", ":", "\" and two more characters make 5.
    EXPECT_EQ(copy.cache_path.length, 5u);
    EXPECT_TRUE(CefString(&copy.user_data_path).empty()) << "a field never written reads empty";
    EXPECT_TRUE(CefString(&settings.locale).empty()) << "emptied in the original only";
    EXPECT_EQ(settings.locale.str, nullptr);
}

struct SwitchCase {
    const char* name;
    bool present;
    const char* value;
};

TEST(EngineCommandLineTest, ReadsSwitchesValuesAndArguments)
{
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    // "--" ends switch parsing, so "--not-a-switch" after it is read as an argument. The quoted
    // switch keeps the space in its value.
    line->InitFromString(L"\"C:\\a b\\prog.exe\" --type=renderer --flag \"--quoted=a b\" plain -- --not-a-switch");
    EXPECT_EQ(line->GetProgram().ToString(), "C:\\a b\\prog.exe");
    const SwitchCase cases[] = {
        {"type", true, "renderer"}, {"flag", true, ""},          {"quoted", true, "a b"},
        {"TYPE", false, ""},        {"not-a-switch", false, ""}, {"plain", false, ""},
    };
    for (const SwitchCase& c : cases) {
        EXPECT_EQ(line->HasSwitch(c.name), c.present) << c.name;
        EXPECT_EQ(line->GetSwitchValue(c.name).ToString(), c.value) << c.name;
    }
    std::vector<CefString> arguments = line->GetArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0].ToString(), "plain");
    EXPECT_EQ(arguments[1].ToString(), "--not-a-switch");
}

TEST(EngineCommandLineTest, AppendedSwitchesKeepTheirNamesThroughTheWrittenLine)
{
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->SetProgram(L"C:\\p\\x.exe");
    line->AppendSwitch("no-proxy-server");
    // Given with leading dashes, the dashes become part of the stored name, so only the dashed
    // form is found.
    line->AppendSwitch("--enable-print-preview");
    line->AppendSwitchWithValue("autoplay-policy", "no-user-gesture-required");
    // A value with quotes, spaces and a trailing backslash must survive being written out and
    // parsed again.
    line->AppendSwitchWithValue("tricky", "a \"b\" c\\");
    EXPECT_TRUE(line->HasSwitch("--enable-print-preview"));
    EXPECT_FALSE(line->HasSwitch("enable-print-preview"));

    CefRefPtr<CefCommandLine> again = CefCommandLine::CreateCommandLine();
    // Parsing the written line again must give the same switch list and program.
    again->InitFromString(line->GetCommandLineString());
    CefCommandLine::SwitchList written, read;
    line->GetSwitches(written);
    again->GetSwitches(read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(again->GetProgram().ToString(), "C:\\p\\x.exe");
}

struct NumberCase {
    CefRefPtr<CefV8Value> value;
    bool isInt;
    bool isUInt;
    int32_t intValue;
    double doubleValue;
};

TEST(EngineV8Test, NumbersFollowTheScriptEngineRules)
{
    const NumberCase cases[] = {
        {CefV8Value::CreateInt(7), true, true, 7, 7},
        {CefV8Value::CreateInt(-7), true, false, -7, -7},
        {CefV8Value::CreateDouble(7.0), true, true, 7, 7},
        {CefV8Value::CreateDouble(1.5), false, false, 0, 1.5},
        {CefV8Value::CreateUInt(4000000000u), false, true, 0, 4000000000.0},
        {CefV8Value::CreateDouble(NAN), false, false, 0, NAN},
    };
    for (const NumberCase& c : cases) {
        EXPECT_TRUE(c.value->IsDouble());
        EXPECT_EQ(c.value->IsInt(), c.isInt) << c.doubleValue;
        EXPECT_EQ(c.value->IsUInt(), c.isUInt) << c.doubleValue;
        EXPECT_EQ(c.value->GetIntValue(), c.intValue) << c.doubleValue;
        // NaN never equals itself, so its value cannot be compared this way.
        if (!std::isnan(c.doubleValue)) {
            EXPECT_EQ(c.value->GetDoubleValue(), c.doubleValue);
        }
        EXPECT_FALSE(c.value->IsString() || c.value->IsBool() || c.value->IsObject());
    }
    EXPECT_FALSE(CefV8Value::CreateString("7")->IsInt());
    EXPECT_FALSE(CefV8Value::CreateBool(true)->IsInt());
}

class EchoHandler : public CefV8Handler {
public:
    bool Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                 CefRefPtr<CefV8Value>& retval, CefString&) override
    {
        // Echoes the function name, a colon and the first argument, so "Echo" called with "hi"
        // yields "Echo:hi".
        retval = CefV8Value::CreateString(name.ToString() + ":" + arguments.at(0)->GetStringValue().ToString());
        return true;
    }

    IMPLEMENT_REFCOUNTING(EchoHandler);
};

TEST(EngineV8Test, ObjectsHoldPropertiesAndFunctionsCallTheirHandler)
{
    CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr, nullptr);
    CefRefPtr<CefV8Value> function = CefV8Value::CreateFunction("Echo", new EchoHandler());
    ASSERT_TRUE(object->SetValue("Echo", function, V8_PROPERTY_ATTRIBUTE_NONE));
    ASSERT_TRUE(object->SetValue("fixed", CefV8Value::CreateNull(), V8_PROPERTY_ATTRIBUTE_READONLY));
    // A read-only property refuses a second write, and SetValue returns false.
    EXPECT_FALSE(object->SetValue("fixed", CefV8Value::CreateInt(1), V8_PROPERTY_ATTRIBUTE_NONE));
    std::vector<CefString> keys;
    object->GetKeys(keys);
    // Two keys: the function and the read-only property.
    EXPECT_EQ(keys.size(), 2u);
    CefRefPtr<CefV8Value> found = object->GetValue("Echo");
    ASSERT_TRUE(found && found->IsFunction());
    CefRefPtr<CefV8Value> result = found->ExecuteFunction(object, {CefV8Value::CreateString("hi")});
    EXPECT_EQ(result->GetStringValue().ToString(), "Echo:hi");
    // A missing property gives a null reference.
    EXPECT_EQ(object->GetValue("missing"), nullptr);
}

TEST(EngineValuesTest, JsonIsWrittenCompactlyWithEscapes)
{
    CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
    dictionary->SetString("sign", "ABC\"\\\n\xE4\xBD\xA0");
    dictionary->SetInt("n", -3);
    dictionary->SetDouble("d", 1.5);
    dictionary->SetBool("b", true);
    dictionary->SetNull("z");
    CefRefPtr<CefListValue> list = CefListValue::Create();
    list->SetInt(1, 2);  // entry 0 becomes null
    dictionary->SetList("l", list);
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetDictionary(dictionary);
    EXPECT_EQ(CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(),
              "{\"b\":true,\"d\":1.5,\"l\":[null,2],\"n\":-3,\"sign\":\"ABC\\\"\\\\\\n\xE4\xBD\xA0\",\"z\":null}");
}

TEST(EngineValuesTest, ListGettersOfAnotherTypeGiveEmptyValues)
{
    CefRefPtr<CefListValue> list = CefListValue::Create();
    list->SetInt(0, 42);
    // Reading an int as a string gives an empty string, and so does an index past the end of the
    // list.
    EXPECT_EQ(list->GetString(0).ToString(), "");
    EXPECT_EQ(list->GetString(5).ToString(), "");
    EXPECT_EQ(list->GetType(5), VTYPE_INVALID);
    EXPECT_EQ(list->GetInt(0), 42);
    // An int read as a double is converted: 42 gives 42.0.
    EXPECT_EQ(list->GetDouble(0), 42.0);
}

}  // namespace

// A counted reference tests as a boolean and compares with pointers, but never turns into a raw
// pointer by itself: code that needs one writes get().
static_assert(!std::is_convertible_v<CefRefPtr<CefV8Value>, CefV8Value*>);
// With implicit conversion ruled out, the test below checks a reference through comparisons with
// nullptr, with another reference and with get().
static_assert(!std::is_convertible_v<CefRefPtr<CefV8Value>, bool>);

TEST(EngineRefPtrTest, TestsAndComparesWithoutConvertingToAPointer)
{
    CefRefPtr<CefV8Value> none;
    CefRefPtr<CefV8Value> one = CefV8Value::CreateBool(true);
    CefRefPtr<CefV8Value> same = one;
    EXPECT_FALSE(none);
    EXPECT_TRUE(one);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(one != nullptr);
    EXPECT_TRUE(one == same);
    // A reference compares equal to the raw pointer it holds.
    EXPECT_TRUE(one == same.get());
    EXPECT_TRUE(one != none);
}
