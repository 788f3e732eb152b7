// What the launcher reads from the game's messages, and the command line it starts the game with.
#include "GameCommand.h"
#include "GameCommandLine.h"
#include "Utf8ToChs.h"

#include <gtest/gtest.h>

namespace {

// One row of the reader's table: the text it gets, and the kind and pay address it must give back.
// An empty payUrl means the command carries none.
struct CommandCase {
    const char* name;
    std::string text;
    GameCommand::Kind kind;
    std::string payUrl;
};

// Comments before the first object are skipped, and anything after it is ignored. cmd must match
// exactly, so capitals or a trailing blank give None, as does a wrong type for cmd, param or url.
// A missing param or url still gives Pay, with an empty address.
TEST(GameCommandTest, ReadsTheFirstObjectLeniently)
{
    using Kind = GameCommand::Kind;
    const CommandCase cases[] = {
        {"exit", R"({"cmd":"game_exit"})", Kind::GameExit, ""},
        {"block comment first", R"(/* hi */ {"cmd":"game_exit"})", Kind::GameExit, ""},
        {"line comment first", "// hi\n{\"cmd\":\"pay\",\"param\":{\"url\":\"http://x/p?a=1\"}}", Kind::Pay,
         "http://x/p?a=1"},
        {"trailing text", R"({"cmd":"game_exit"} and more)", Kind::GameExit, ""},
        {"only the first object", R"({"cmd":"pay","param":{"url":"http://a"}}{"cmd":"game_exit"})", Kind::Pay,
         "http://a"},
        {"pay without param", R"({"cmd":"pay"})", Kind::Pay, ""},
        {"pay without url", R"({"cmd":"pay","param":{}})", Kind::Pay, ""},
        {"capitals", R"({"cmd":"GAME_EXIT"})", Kind::None, ""},
        {"pay and a blank", R"({"cmd":"pay "})", Kind::None, ""},
        {"no cmd", R"({"param":{"url":"http://a"}})", Kind::None, ""},
        {"cmd an array", R"({"cmd":["game_exit"]})", Kind::None, ""},
        {"param not an object", R"({"cmd":"pay","param":"http://a"})", Kind::None, ""},
        {"url an object", R"({"cmd":"pay","param":{"url":{}}})", Kind::None, ""},
        {"not an object", R"(["game_exit"])", Kind::None, ""},
        {"hex of a binary frame", "7B 22 ", Kind::None, ""},
        {"not JSON", "game_exit", Kind::None, ""},
        {"empty", "", Kind::None, ""},
    };
    // SCOPED_TRACE names the failing row, since every case runs inside this one test.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameCommand command = ReadGameCommand(c.text);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.payUrl, c.payUrl);
    }
}

// The reader refuses a text nested deeper than 1000 by throwing; a command never does.
TEST(GameCommandTest, ADeeplyNestedTextIsNoCommand)
{
    // 2000 levels is twice the limit the comment above names, for arrays and for objects alike.
    const std::string arrays = std::string(2000, '[') + std::string(2000, ']');
    // The outer object begins with a valid cmd. Expecting None shows the whole text is refused,
    // not read up to the depth where it fails.
    std::string objects = "{\"cmd\":\"game_exit\",\"x\":";
    for (int i = 0; i < 2000; ++i)
        objects += "{\"x\":";
    // One closing brace for each of the 2000 inner objects, plus one for the outer object.
    objects += "1" + std::string(2001, '}');
    for (const std::string& text : {arrays, objects}) {
        GameCommand command;
        // Only the first 40 characters go into a failure message, since the text runs to
        // thousands.
        EXPECT_NO_THROW(command = ReadGameCommand(text)) << text.substr(0, 40);
        EXPECT_EQ(command.kind, GameCommand::Kind::None) << text.substr(0, 40);
    }
}

// Plain ASCII passes through unchanged. Text the target code page cannot hold, or invalid UTF-8,
// gives an empty string rather than a partial one.
TEST(Utf8ToChsTest, ConvertsWhatTheChinesePageHoldsAndRefusesTheRest)
{
    EXPECT_EQ(Utf8ToChs("pay"), "pay");
    EXPECT_EQ(Utf8ToChs("\xE6\x94\xAF\xE4\xBB\x98"), "\xD6\xA7\xB8\xB6");  // 支付
    EXPECT_EQ(Utf8ToChs("\xF0\x9F\x98\x80"), "");                          // an emoji
    EXPECT_EQ(Utf8ToChs("\xC3\x28"), "");                                  // not UTF-8
}

// Every built line starts with the game's path and its fixed socket argument; the cases give only
// what follows it.
const std::string kPrefix = "C:\\games\\vemo\\Game.exe web_socket=ws://127.0.0.1:66/vemo/Palvo,";

// The cases are plain ASCII.
std::wstring Wide(const std::string& text)
{
    // Widening char by char is right only for ASCII, which is why the cases keep to it.
    return std::wstring(text.begin(), text.end());
}

struct LineCase {
    const char* name;
    GameLaunchValues values;
    std::string expected;  // after kPrefix
    // The keys whose values were dropped, in the order of the line.
    std::vector<std::string> refused;
};

// A value holding a comma, blank, quote, tab or control character is left empty and its key named
// in refused. An '=' inside the token is kept, as the first case shows, and gkey=vemo is always
// appended.
TEST(GameCommandLineTest, PutsInEveryValueThatCannotEndItsKey)
{
    const std::string exe = "C:\\games\\vemo\\Game.exe";
    const LineCase cases[] = {
        {"all values",
         {exe, "tok=en", "QZ", "eyJhIjoxfQ==", "0A-1B", "7"},
         "token=tok=en,source=QZ,qzext=eyJhIjoxfQ==,device=0A-1B,serverid=7,gkey=vemo",
         {}},
        {"empty values", {exe, "", "", "", "", ""}, "token=,source=,qzext=,device=,serverid=,gkey=vemo", {}},
        {"comma in the token",
         {exe, "a,serverid=9", "QZ", "", "D", ""},
         "token=,source=QZ,qzext=,device=D,serverid=,gkey=vemo",
         {"token"}},
        {"blank, quote, tab, control",
         {exe, "t", "Q Z", "a\"b", "D\x01", "1\t2"},
         "token=t,source=,qzext=,device=,serverid=,gkey=vemo",
         {"source", "qzext", "device", "serverid"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameCommandLine line = BuildGameCommandLine(c.values);
        EXPECT_EQ(line.text, Wide(kPrefix + c.expected));
        EXPECT_EQ(line.refused, c.refused);
    }
}

// The 3000 q's alone pass 2047, so the cut falls inside qzext and no later key appears.
TEST(GameCommandLineTest, IsCutAt2047Characters)
{
    const std::string qzext(3000, 'q');
    const GameCommandLine line = BuildGameCommandLine({"C:\\games\\vemo\\Game.exe", "t", "QZ", qzext, "D", "1"});
    const std::string full = kPrefix + "token=t,source=QZ,qzext=" + qzext;
    ASSERT_EQ(line.text.size(), 2047u);
    EXPECT_EQ(line.text, Wide(full.substr(0, 2047)));
}

TEST(GameCommandLineTest, TheLoggedFormShowsOnlyTheTokensLength)
{
    // The token has 12 characters, so the masked form shows 12 in its place while the other values
    // stay readable.
    const GameCommandLine line = BuildGameCommandLine({"C:\\g\\Game.exe", "s3cr3t-token", "QZ", "", "D", "1"});
    EXPECT_NE(line.text.find(L"token=s3cr3t-token,"), std::wstring::npos);
    EXPECT_EQ(line.masked.find(L"s3cr3t"), std::wstring::npos);
    EXPECT_NE(line.masked.find(L"12"), std::wstring::npos) << "the mask shows the length";
    EXPECT_NE(line.masked.find(L",source=QZ,qzext=,device=D,serverid=1,gkey=vemo"), std::wstring::npos);
}

}  // namespace
