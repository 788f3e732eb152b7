/*
 * Checks how a loader command line becomes the command JSON. No argument gives "null\n". A single
 * argument stays raw unless it starts with --installed=. Otherwise, options matched by an exact,
 * case-sensitive prefix at an argument's start become a key-sorted object. The other tests check
 * that each argument is logged by position with the token's value dropped, and check the prefix
 * rule of GetCmdParamValue.
 */
#include "CmdParam.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    const char* name;
    const wchar_t* commandLine;
    const wchar_t* commandJson;
    // Per-argument log lines: 0 where a lone argument passes through raw, otherwise one per argv
    // entry including the program path. So 8 options after "x" give 9.
    size_t linesLogged;
};

}  // namespace

TEST(CmdParamTest, CommandLineTable)
{
    // Backslash-quotes reach the program as plain quotes, so the exit notice arrives as
    // {"type":1}. Alone, it is passed on unchanged and without a newline.
    const CommandLineCase cases[] = {
        {"no argument", L"C:\\Loader\\vemoqz_main.exe", L"null\n", 1},
        {"game-exit notice", L"vemoqz_main.exe {\\\"type\\\":1}", L"{\"type\":1}", 0},
        {"installed alone", L"vemoqz_main.exe --installed=1", L"{\"installed\":\"1\"}\n", 0},
        {"other option alone stays raw", L"vemoqz_main.exe --winid=123", L"--winid=123", 0},
        {"client's start, members in key order",
         L"vemoqz_main.exe --source=QZ --tokenLogin=1 --token=s3cr3t --qzext=eA==",
         L"{\"qzext\":\"eA==\",\"source\":\"QZ\",\"token\":\"s3cr3t\",\"tokenLogin\":\"1\"}\n", 5},
        {"every option",
         L"x --winid=1 --source=S --tokenLogin=0 --token=t --qzext=q --installed=1 --gameMgrId=7 --typeMode=1",
         L"{\"gameMgrId\":\"7\",\"installed\":\"1\",\"qzext\":\"q\",\"source\":\"S\",\"token\":\"t\",\"tokenLogin\":"
         L"\"0\","
         L"\"typeMode\":\"1\",\"winid\":\"1\"}\n",
         9},
        {"tokenLogin is no token", L"x --tokenLogin=1 --source=QZ", L"{\"source\":\"QZ\",\"tokenLogin\":\"1\"}\n", 3},
        {"an option counts only at the start of its argument", L"x abc--source=QZ --token=a--winid=5",
         L"{\"token\":\"a--winid=5\"}\n", 3},
        {"a token holding another prefix stays the token", L"x \"--token=--winid=5 --source=X\" --source=QZ",
         L"{\"source\":\"QZ\",\"token\":\"--winid=5 --source=X\"}\n", 3},
        {"later duplicate wins", L"x --source=A --source=B", L"{\"source\":\"B\"}\n", 3},
        {"empty value", L"x --token= --source=QZ", L"{\"source\":\"QZ\",\"token\":\"\"}\n", 3},
        {"quoted blank", L"x \"--qzext=a b\" --source=QZ", L"{\"qzext\":\"a b\",\"source\":\"QZ\"}\n", 3},
        {"prefix inside the program path sets nothing", L"\"C:\\x--typeMode=1\\vemoqz_main.exe\" --source=QZ --winid=1",
         L"{\"source\":\"QZ\",\"winid\":\"1\"}\n", 3},
        {"installed alone must lead its argument", L"vemoqz_main.exe x--installed=1", L"x--installed=1", 0},
        {"other letter case is passed over", L"x --Source=QZ --misspelt=1", L"null\n", 3},
        {"Chinese text survives the code page", L"x --source=\u4e2d\u6587 --typeMode=1",
         L"{\"source\":\"\u4e2d\u6587\",\"typeMode\":\"1\"}\n", 3},
        {"text outside the code page does not", L"x --source=\ud55c --typeMode=1",
         L"{\"source\":\"?\",\"typeMode\":\"1\"}\n", 3},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case keeps each count to that case's own lines.
        LogCapture log;
        std::wstring commandJson;
        // Parsing succeeds for every row, including the empty and unrecognised ones.
        ASSERT_TRUE(ParseCommandLineText(c.commandLine, commandJson));
        EXPECT_EQ(c.commandJson, commandJson);
        EXPECT_EQ(c.linesLogged, log.Count("ParseCmdParam] : CommandLineToArgvW argCount:"));
    }
}

TEST(CmdParamTest, EachArgumentIsLoggedWithItsPositionAndNeverTheToken)
{
    LogCapture log;
    std::wstring commandJson;
    ASSERT_TRUE(ParseCommandLineText(
        L"C:\\L\\vemoqz_main.exe --source=QZ --tokenLogin=1 \"--token=s3 cr3t\" --qzext=eA==", commandJson));
    const std::string logged = log.Since();
    EXPECT_NE(std::string::npos, logged.find("CommandLineToArgvW argCount:0 szArgList:C:\\L\\vemoqz_main.exe\r\n"));
    EXPECT_NE(std::string::npos, logged.find("CommandLineToArgvW argCount:1 szArgList:--source=QZ\r\n"));
    // Index 3 is the quoted token. Its argument is logged cut back to the prefix, and the blank
    // inside the quotes does not split it.
    EXPECT_NE(std::string::npos, logged.find("CommandLineToArgvW argCount:3 szArgList:--token=\r\n"));
    EXPECT_NE(std::string::npos, logged.find("CommandLineToArgvW argCount:4 szArgList:--qzext=eA==\r\n"));
    // No fragment of the value reaches the log, so the quoted form leaks nothing either.
    EXPECT_EQ(std::string::npos, logged.find("s3")) << logged;
}

TEST(CmdParamTest, ValueIsTheRestOfAnArgumentThatBeginsWithThePrefix)
{
    Json::Value root;
    EXPECT_FALSE(GetCmdParamValue(root, L"--Source=QZ", "source", L"--source="));
    EXPECT_FALSE(GetCmdParamValue(root, L"pre--source=a", "source", L"--source="));
    EXPECT_TRUE(root.isNull());
    // Only the first prefix is stripped; the rest, including a second prefix, is the value.
    EXPECT_TRUE(GetCmdParamValue(root, L"--source=a--source=b", "source", L"--source="));
    EXPECT_EQ("a--source=b", root["source"].asString());
}

TEST(CmdParamTest, ReadsThisProcessCommandLine)
{
    std::wstring commandJson = L"untouched";
    // Any test process has at least its program path, so the output cannot stay as it was set.
    EXPECT_TRUE(ParseCmdParam(commandJson));
    EXPECT_NE(L"untouched", commandJson);
}
