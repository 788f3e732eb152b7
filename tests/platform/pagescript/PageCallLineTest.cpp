#include <PageScript.h>

#include <gtest/gtest.h>

using pagescript::PageCall;
using pagescript::PageCallKind;
using pagescript::ReadPageCallLine;

namespace {

struct GoodLine {
    const char* line;
    PageCallKind kind;
    const char* nameOrAddress;
    std::vector<std::string> arguments;
    unsigned pauseMs;
};

const GoodLine kGoodLines[] = {
    {R"(external.g_callCppFunc('{"funcation_name":"open_game","token":"t"}'))", PageCallKind::External, "g_callCppFunc", {R"({"funcation_name":"open_game","token":"t"})"}, 0},
    {R"(  window.external.Cef_Function("{\"a\":1}");  )", PageCallKind::External, "Cef_Function", {R"({"a":1})"}, 0},
    {"external.CefOderRequest()", PageCallKind::External, "CefOderRequest", {}, 0},
    {"external.f('a' , \"b\")", PageCallKind::External, "f", {"a", "b"}, 0},
    {R"(external.f('it\'s \\ \/ \n\t\r'))", PageCallKind::External, "f", {"it's \\ / \n\t\r"}, 0},
    {R"(external.f('\u00e9\u4e2d\ud83d\ude00'))", PageCallKind::External, "f", {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"}, 0},
    {"external.f('\xE6\xB8\xB8\xE6\x88\x8F')", PageCallKind::External, "f", {"\xE6\xB8\xB8\xE6\x88\x8F"}, 0},
    {"external.$x_1('')\r", PageCallKind::External, "$x_1", {""}, 0},
    {"window.open('http://127.0.0.1/a?b=1')", PageCallKind::WindowOpen, "http://127.0.0.1/a?b=1", {}, 0},
    {"window.open( \"side.html\" );", PageCallKind::WindowOpen, "side.html", {}, 0},
    {"frame('child.html')", PageCallKind::Frame, "child.html", {}, 0},
    {"pause(250)", PageCallKind::Pause, "", {}, 250},
    {"pause ( 0 ) ;", PageCallKind::Pause, "", {}, 0},
    {"pause(4294967295)", PageCallKind::Pause, "", {}, 4294967295u},
};

TEST(PageCallLine, ReadsEveryKindOfCall)
{
    for (const GoodLine& c : kGoodLines) {
        SCOPED_TRACE(c.line);
        PageCall call;
        std::string reason;
        ASSERT_TRUE(ReadPageCallLine(c.line, call, reason)) << reason;
        EXPECT_EQ(c.kind, call.kind);
        EXPECT_EQ(c.nameOrAddress, c.kind == PageCallKind::External ? call.name : call.address);
        EXPECT_EQ(c.arguments, call.arguments);
        EXPECT_EQ(c.pauseMs, call.pauseMs);
    }
}

struct BadLine {
    const char* line;
    const char* reason;  // part of the reason given
};

const BadLine kBadLines[] = {
    {"alert('x')", "not a known call"},
    {"external.('x')", "member name"},
    {"external.1f('x')", "member name"},
    {"external.f 'x'", "\"(\""},
    {"external.f('x'", "\",\" or \")\""},
    {"external.f('x',)", "quoted string"},
    {"external.f(x)", "quoted string"},
    {"external.f(1)", "quoted string"},
    {"external.f('x)", "not closed"},
    {"external.f('\\q')", "unknown escape"},
    {"external.f('\\u12')", "\\u escape"},
    {"external.f('\\ud83d')", "\\u escape"},
    {"external.f('\\ude00')", "\\u escape"},
    {"external.f('x') external.g('y')", "after the call"},
    {"external.f('x');;", "after the call"},
    {"window.open()", "quoted string"},
    {"window.open('a', 'b')", "one string"},
    {"window.opener('a')", "not a known call"},
    {"frame(1)", "quoted string"},
    {"pause()", "milliseconds"},
    {"pause(-1)", "milliseconds"},
    {"pause(1.5)", "milliseconds"},
    {"pause(4294967296)", "milliseconds"},
    {"EXTERNAL.f('x')", "not a known call"},
};

TEST(PageCallLine, SkipsMalformedLinesWithAReason)
{
    for (const BadLine& c : kBadLines) {
        SCOPED_TRACE(c.line);
        PageCall call;
        std::string reason;
        EXPECT_FALSE(ReadPageCallLine(c.line, call, reason));
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << reason;
    }
}

TEST(PageCallLine, BlankAndCommentLinesAreNoCallAndNoError)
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
