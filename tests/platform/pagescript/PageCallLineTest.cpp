#include <PageScript.h>

#include <gtest/gtest.h>

using pagescript::PageCall;
using pagescript::PageCallKind;
using pagescript::PageValue;
using pagescript::PageValueKind;
using pagescript::ReadPageCallLine;

namespace {

std::vector<std::string> Texts(const std::vector<PageValue>& values)
{
    std::vector<std::string> texts;
    for (const PageValue& value : values)
        texts.push_back(value.text);
    return texts;
}

struct GoodLine {
    const char* line;
    PageCallKind kind;
    const char* nameOrAddress;
    std::vector<std::string> arguments;
    unsigned pauseMs;
};

const GoodLine kGoodLines[] = {
    {R"(external.g_callCppFunc('{"funcation_name":"open_game","token":"t"}'))",
     PageCallKind::External,
     "g_callCppFunc",
     {R"({"funcation_name":"open_game","token":"t"})"},
     0},
    {R"(  window.external.Cef_Function("{\"a\":1}");  )", PageCallKind::External, "Cef_Function", {R"({"a":1})"}, 0},
    {"external.CefOderRequest()", PageCallKind::External, "CefOderRequest", {}, 0},
    {"external.f('a' , \"b\")", PageCallKind::External, "f", {"a", "b"}, 0},
    {R"(external.f('it\'s \\ \/ \n\t\r'))", PageCallKind::External, "f", {"it's \\ / \n\t\r"}, 0},
    {R"(external.f('\u00e9\u4e2d\ud83d\ude00'))",
     PageCallKind::External,
     "f",
     {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
     0},
    {"external.f('\xE6\xB8\xB8\xE6\x88\x8F')", PageCallKind::External, "f", {"\xE6\xB8\xB8\xE6\x88\x8F"}, 0},
    {"external.$x_1('')\r", PageCallKind::External, "$x_1", {""}, 0},
    {"window.open('http://127.0.0.1/a?b=1')", PageCallKind::WindowOpen, "http://127.0.0.1/a?b=1", {}, 0},
    {"window.open( \"side.html\" );", PageCallKind::WindowOpen, "side.html", {}, 0},
    {"frame('child.html')", PageCallKind::Frame, "child.html", {}, 0},
    {"pause(250)", PageCallKind::Pause, "", {}, 250},
    {"pause ( 0 ) ;", PageCallKind::Pause, "", {}, 0},
    {"pause(4294967295)", PageCallKind::Pause, "", {}, 4294967295u},
    {"alert('x')", PageCallKind::Global, "alert", {"x"}, 0},
    {"window.opener('a')", PageCallKind::Global, "opener", {"a"}, 0},
    {R"(onLogin('it\'s');)", PageCallKind::Global, "onLogin", {"it's"}, 0},
    {"framework('a')", PageCallKind::Global, "framework", {"a"}, 0},
    {"paused()", PageCallKind::Global, "paused", {}, 0},
};

TEST(PageCallLineTest, ReadsEveryKindOfCall)
{
    for (const GoodLine& c : kGoodLines) {
        SCOPED_TRACE(c.line);
        PageCall call;
        std::string reason;
        ASSERT_TRUE(ReadPageCallLine(c.line, call, reason)) << reason;
        EXPECT_EQ(c.kind, call.kind);
        const bool named = c.kind == PageCallKind::External || c.kind == PageCallKind::Global;
        EXPECT_EQ(c.nameOrAddress, named ? call.name : call.address);
        EXPECT_EQ(c.arguments, Texts(call.arguments));
        EXPECT_EQ(c.pauseMs, call.pauseMs);
    }
}

struct ValueCase {
    const char* argument;
    PageValueKind kind;
    const char* text;
    double number;
    bool boolean;
};

const ValueCase kValues[] = {
    {"'t'", PageValueKind::Text, "t", 0, false},
    {"7", PageValueKind::Number, "", 7, false},
    {"-1.5", PageValueKind::Number, "", -1.5, false},
    {"2e3", PageValueKind::Number, "", 2000, false},
    {".25", PageValueKind::Number, "", 0.25, false},
    {"true", PageValueKind::Boolean, "", 0, true},
    {"false", PageValueKind::Boolean, "", 0, false},
    {"null", PageValueKind::Null, "", 0, false},
    {"Object.keys(window.external).join(',')", PageValueKind::KeysOf, "window.external", 0, false},
};

TEST(PageCallLineTest, ReadsTextsNumbersBooleansNullAndNamesOfAnObject)
{
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.argument);
        PageCall call;
        std::string reason;
        ASSERT_TRUE(ReadPageCallLine(std::string("external.f(") + c.argument + ", 'next')", call, reason)) << reason;
        ASSERT_EQ(2u, call.arguments.size());
        EXPECT_EQ(c.kind, call.arguments[0].kind);
        EXPECT_EQ(c.text, call.arguments[0].text);
        EXPECT_EQ(c.number, call.arguments[0].number);
        EXPECT_EQ(c.boolean, call.arguments[0].boolean);
        EXPECT_EQ("next", call.arguments[1].text);
    }
}

TEST(PageCallLineTest, KeysOfCarriesItsSeparator)
{
    PageCall call;
    std::string reason;
    ASSERT_TRUE(ReadPageCallLine("report(Object.keys(external).join(' | '))", call, reason)) << reason;
    ASSERT_EQ(1u, call.arguments.size());
    EXPECT_EQ("external", call.arguments[0].text);
    EXPECT_EQ(" | ", call.arguments[0].separator);
}

TEST(PageCallLineTest, MakesAMemberOfExternalAGlobalFunction)
{
    for (const char* line : {"window.report = external.Cef_Function", "window.report=window.external.Cef_Function;"}) {
        SCOPED_TRACE(line);
        PageCall call;
        std::string reason;
        ASSERT_TRUE(ReadPageCallLine(line, call, reason)) << reason;
        EXPECT_EQ(PageCallKind::BindGlobal, call.kind);
        EXPECT_EQ("report", call.name);
        EXPECT_EQ("Cef_Function", call.member);
    }
}

struct BadLine {
    const char* line;
    const char* reason;  // part of the reason given
};

const BadLine kBadLines[] = {
    {"external.('x')", "member name"},
    {"external.1f('x')", "member name"},
    {"external.f 'x'", "\"(\""},
    {"external.f('x'", "\",\" or \")\""},
    {"external.f('x',)", "quoted string"},
    {"external.f(x)", "quoted string"},
    {"external.f(tru)", "quoted string"},
    {"external.f(-)", "quoted string"},
    {"external.f(.)", "quoted string"},
    {"external.f(Object.keys(external))", "Object.keys(name).join('separator')"},
    {"external.f(Object.keys().join(','))", "Object.keys(name).join('separator')"},
    {"window.report = alert", "only a member of external"},
    {"report = external.f", "not a known call"},
    {"f 'x'", "not a known call"},
    {"external.f('x)", "not closed"},
    {"external.f('\\q')", "unknown escape"},
    {"external.f('\\u12')", "\\u escape"},
    {"external.f('\\ud83d')", "\\u escape"},
    {"external.f('\\ude00')", "\\u escape"},
    {"external.f('x') external.g('y')", "after the call"},
    {"external.f('x');;", "after the call"},
    {"window.open()", "quoted string"},
    {"window.open('a', 'b')", "one string"},
    {"frame(1)", "quoted string"},
    {"pause()", "milliseconds"},
    {"pause(-1)", "milliseconds"},
    {"pause(1.5)", "milliseconds"},
    {"pause(4294967296)", "milliseconds"},
    {"EXTERNAL.f('x')", "not a known call"},
};

TEST(PageCallLineTest, SkipsMalformedLinesWithAReason)
{
    for (const BadLine& c : kBadLines) {
        SCOPED_TRACE(c.line);
        PageCall call;
        std::string reason;
        EXPECT_FALSE(ReadPageCallLine(c.line, call, reason));
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << reason;
    }
}

TEST(PageCallLineTest, BlankAndCommentLinesAreNoCallAndNoError)
{
    for (const char* line : {"", "   \t", "\r", "// external.f('x')", "  //"}) {
        SCOPED_TRACE(line);
        PageCall call;
        std::string reason = "stale";
        EXPECT_FALSE(ReadPageCallLine(line, call, reason));
        EXPECT_TRUE(reason.empty());
    }
}

}  // namespace
