/*
 * Checks how the client builds the loader's command line, picks the loader program and starts it.
 * LoaderArguments turns a GameParams into four options. LoaderProgramPath and LoaderBesideClient
 * choose the program, and StartProgram returns zero or a Windows error code. Arguments are judged
 * by splitting them as the loader would, via ArgumentsAfterProgram. ParseGameParams fills one
 * GameParams in place, so a field a later request leaves out keeps its earlier value.
 */
#include "ClientCommon.h"
#include "LoaderStart.h"
#include "PageJson.h"

#include "CommandLineSplit.h"
#include "CurrentFolder.h"
#include "ScratchFolder.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The elements the loader reads from "vemoqz_main.exe <arguments>", its own name left out.
std::vector<std::wstring> LoaderSees(const std::wstring& arguments)
{
    // A quoted program path with a blank is put in front, so the split sees the whole command line
    // the loader would get.
    return ArgumentsAfterProgram(L"\"C:\\Program Files\\vemoqz_main.exe\"", arguments);
}

// The elements the loader must see, in this order; qzext is given in its encoded form, such as
// eA== for the extra data x.
std::vector<std::wstring> Expected(const std::wstring& token, const std::wstring& qzext)
{
    return {L"--source=QZ", L"--tokenLogin=1", L"--token=" + token, L"--qzext=" + qzext};
}

TEST(LoaderArgumentsTest, PlainRequestGivesTheFourOptions)
{
    const GameParams params{"tok123", "x", "https://game.test/"};
    EXPECT_EQ(L"--source=QZ --tokenLogin=1 --token=tok123 --qzext=eA==", LoaderArguments(params));
}

TEST(LoaderArgumentsTest, AnyTokenArrivesAsOneArgumentAndAddsNoOption)
{
    // These tokens hold blanks, quotes, trailing backslashes, a tab and text that looks like a
    // further option; each must come back as one --token element, with --qzext still the last
    // element.
    for (const char* token : {"a b", "a\"b", "back\\slash\\", "\\\"\\\\\" --winid=1", "tab\there", "x\" --qzext=bad"}) {
        const GameParams params{token, "x", ""};
        EXPECT_EQ(Expected(AnsiToWide(token), L"eA=="), LoaderSees(LoaderArguments(params))) << token;
    }
}

// The players' code page: the page's token bytes are read in it.
TEST(LoaderArgumentsTest, TokenAndExtraDataAreReadInTheSystemCodePage)
{
    // The expected wide text holds only under code page 936.
    ASSERT_EQ(936u, GetACP());
    const GameParams params{"\xd6\xd0\xce\xc4", "\xd6\xd0", ""};
    EXPECT_EQ(Expected(L"中文", L"1tA="), LoaderSees(LoaderArguments(params)));
}

TEST(LoaderArgumentsTest, ExtraDataOfAnEarlierRequestStaysWhenALaterOneLeavesItOut)
{
    GameParams params;
    // A request without qzext gives an empty --qzext= element, not a missing one.
    ASSERT_TRUE(ParseGameParams(R"({"funcation_name":"CefOpenGame","token":"t1"})", params));
    EXPECT_EQ(Expected(L"t1", L""), LoaderSees(LoaderArguments(params)));

    ASSERT_TRUE(ParseGameParams(R"({"funcation_name":"CefOpenGame","token":"t2","qzext":"x"})", params));
    // The t3 request leaves qzext out, so the x from the t2 request is still encoded.
    ASSERT_TRUE(ParseGameParams(R"({"funcation_name":"CefOpenGame","token":"t3"})", params));
    EXPECT_EQ(Expected(L"t3", L"eA=="), LoaderSees(LoaderArguments(params)));
}

TEST(LoaderProgramPathTest, NewerLoaderOnlyWhenAskedAndPresent)
{
    // The newer loader is vemoqz_NEW.exe in the local application data folder; it is deleted first
    // so an earlier run cannot leave it behind.
    std::wstring newer = GetLocalAppDataDir();
    ASSERT_FALSE(newer.empty());
    newer += L"\\vemoqz_NEW.exe";
    DeleteFileW(newer.c_str());
    const std::wstring own = L"C:\\Games\\vemoqz_main.exe";
    EXPECT_EQ(own, LoaderProgramPath(own, false));
    EXPECT_EQ(own, LoaderProgramPath(own, true));

    // An empty file is enough, since only its presence counts, and it is chosen only when the
    // second argument is true.
    const HANDLE file =
        CreateFileW(newer.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    EXPECT_EQ(own, LoaderProgramPath(own, false));
    EXPECT_EQ(newer, LoaderProgramPath(own, true));
    DeleteFileW(newer.c_str());
}

// The recording stand-in, copied into a scratch folder as "vemoqz_main.exe", receives exactly the
// arguments written.
TEST(StartProgramTest, TheLoaderReceivesEachArgumentExactly)
{
    wchar_t standIn[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"VEMO_TEST_STAND_IN_LOADER", standIn, MAX_PATH), 0u);
    ScratchFolder folder;
    const std::wstring loader = folder.Join(L"vemoqz_main.exe");
    ASSERT_TRUE(CopyFileW(standIn, loader.c_str(), FALSE));

    // The event's name is unique to this process and reaches the started program through
    // VEMO_TEST_LOADER_EVENT; the event, not StartProgram's return, marks that the arguments were
    // written.
    const std::wstring eventName = L"vemo_test_loader_" + std::to_wstring(GetCurrentProcessId());
    const HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(nullptr, started);
    SetEnvironmentVariableW(L"VEMO_TEST_LOADER_EVENT", eventName.c_str());

    const GameParams params{"made-up token \"quoted\" back\\\\", "x", ""};
    EXPECT_EQ(0u, StartProgram(loader, LoaderArguments(params)));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started, 30000));
    CloseHandle(started);
    // The recording holds each argument followed by a zero byte, so the expected bytes are built
    // the same way, with the token's quotes and two backslashes kept.
    std::string expected;
    for (const char* argument :
         {"--source=QZ", "--tokenLogin=1", "--token=made-up token \"quoted\" back\\\\", "--qzext=eA=="})
        expected += std::string(argument) + '\0';
    EXPECT_EQ(expected, folder.Read(L"loader-arguments.bin"));
}

// With its own folder unknown the client starts no loader, not even one at the root of the current
// drive, where a bare "\\vemoqz_main.exe" would find it.
TEST(StartProgramTest, AnUnknownFolderStartsNoLoader)
{
    EXPECT_EQ(L"C:\\Games\\vemoqz_main.exe", LoaderBesideClient(L"C:\\Games"));
    wchar_t standIn[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"VEMO_TEST_STAND_IN_LOADER", standIn, MAX_PATH), 0u);
    ScratchFolder folder;
    const CurrentFolder here(folder.Path());
    // The first three characters of the scratch path, such as C:\, name the root of the current
    // drive.
    const std::wstring atRoot = folder.Path().substr(0, 3) + L"vemoqz_main.exe";
    ASSERT_TRUE(CopyFileW(standIn, atRoot.c_str(), FALSE));
    EXPECT_EQ(L"", LoaderBesideClient(L""));
    // An empty path passes through LoaderProgramPath unchanged when the newer loader is not asked
    // for, and starting it must fail with ERROR_FILE_NOT_FOUND instead of running the copy at the
    // root.
    EXPECT_EQ(static_cast<unsigned long>(ERROR_FILE_NOT_FOUND),
              StartProgram(LoaderProgramPath(LoaderBesideClient(L""), false), L"--source=QZ"));
    EXPECT_TRUE(DeleteFileW(atRoot.c_str()));
}

TEST(StartProgramTest, AMissingProgramIsAnError)
{
    ScratchFolder folder;
    // Any nonzero code passes; the exact code is not fixed here.
    EXPECT_NE(0u, StartProgram(folder.Join(L"vemoqz_main.exe"), L"--source=QZ"));
}

}  // namespace
