// The loader program, started as the game centre and the web game client start it, in a scratch
// folder beside the recording stand-in of the launcher ("vemoqz.exe"), with the game-centre window
// stand-in and the stand-in game page (served where this build's loader looks for it).
#include "LoaderCommon.h"
#include "LoaderWindowMessages.h"
#include "SettingsFile.h"

#include "GameCentreStandIn.h"
#include "ScratchFolder.h"
#include "TestProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// File in the scratch folder where the launcher program records its arguments, each ending with a
// zero byte.
const wchar_t kLauncherRecord[] = L"launcher-arguments.bin";

// A missing variable, or one longer than MAX_PATH, leaves the zeroed buffer unchanged and yields
// empty text.
std::wstring Env(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

// Each argument ends at a zero byte, and text after the last zero is dropped: "a\0b\0" gives
// {"a","b"}, while "a\0b" gives {"a"}.
std::vector<std::string> SplitRecord(const std::string& record)
{
    std::vector<std::string> arguments;
    for (size_t start = 0, end; (end = record.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(record.substr(start, end - start));
    return arguments;
}

// Everything the loader has logged since the test began.
std::string LoaderLog()
{
    // Joins every vemoqz_main* file in the log folder, in the order FindNextFileW returns them; an
    // empty string means no log file exists.
    const std::wstring folder = GetLocalAppDataDir() + L"\\Corvane\\Log\\";
    std::string text;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"vemoqz_main*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return text;
    do {
        // Opened with every share flag, so a loader that still holds the file open does not block
        // the read.
        const HANDLE file =
            CreateFileW((folder + found.cFileName).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        char chunk[4096];
        DWORD got = 0;
        // Stops at end of file, where got is 0, or on a read error; a file that cannot be opened
        // adds nothing.
        while (file != INVALID_HANDLE_VALUE && ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
            text.append(chunk, got);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return text;
}

void ForgetLoaderLogs()
{
    // SetUp deletes these files, which is what keeps LoaderLog limited to the current test.
    const std::wstring folder = GetLocalAppDataDir() + L"\\Corvane\\Log\\";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"vemoqz_main*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        DeleteFileW((folder + found.cFileName).c_str());
    while (FindNextFileW(search, &found));
    FindClose(search);
}

// True when any message recorded by the game-centre window has the given id; the tests call it
// only after End().
bool Posted(const GameCentreStandIn& gameCentre, UINT message)
{
    const std::vector<PostedRecord> posted = gameCentre.Posted();
    return std::any_of(posted.begin(), posted.end(), [&](const PostedRecord& p) { return p.message == message; });
}

class LoaderProgramTest : public ::testing::Test {
protected:
    // Deleting the uninstall entry leaves the loader with no install folder. The named event is
    // passed on through VEMO_TEST_LAUNCHER_EVENT, which the loader's children inherit, so the
    // launcher can signal that it started.
    void SetUp() override
    {
        // The launcher is then looked for beside the loader.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vemoqz");
        ForgetLoaderLogs();
        // The loader runs from the scratch folder, so "beside the loader" means the scratch
        // folder's vemoqz.exe.
        ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"\\vemoqz_main.exe").c_str(), Loader().c_str(), FALSE));
        const std::wstring eventName = L"vemo_test_launcher_" + std::to_wstring(GetCurrentProcessId());
        launcherStarted_ = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        SetEnvironmentVariableW(L"VEMO_TEST_LAUNCHER_EVENT", eventName.c_str());
    }
    void TearDown() override { CloseHandle(launcherStarted_); }

    std::wstring Loader() const { return folder.Join(L"vemoqz_main.exe"); }
    // Copies the launcher program named by VEMO_TEST_STAND_IN_LAUNCHER next to the loader; tests
    // that skip this check the case with no launcher.
    void PlaceLauncher()
    {
        ASSERT_TRUE(CopyFileW(Env(L"VEMO_TEST_STAND_IN_LAUNCHER").c_str(), folder.Join(L"vemoqz.exe").c_str(), FALSE));
    }

    // Runs the loader to its end; its exit code, or -1 when it did not end within a minute.
    DWORD Run(const std::wstring& arguments)
    {
        // The scratch folder serves as both the program's location and its current folder.
        std::wstring commandLine = L"\"" + Loader() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // -2 means the process was never created, which keeps it apart from -1 for a timeout.
        if (!CreateProcessW(Loader().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            folder.Path().c_str(), &startup, &process))
            return static_cast<DWORD>(-2);
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &code);
        else
            TerminateProcess(process.hProcess, 9);
        // A timed-out loader is killed with code 9 and waited for again before its handles close,
        // while the returned code stays -1.
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }

    // What the launcher was started with; empty when it was not started.
    std::vector<std::string> LauncherArguments(DWORD waitMs = 30000) const
    {
        // Waits for the launcher's event before reading, because another process writes the
        // record; a timeout gives an empty list.
        if (WaitForSingleObject(launcherStarted_, waitMs) != WAIT_OBJECT_0)
            return {};
        return SplitRecord(folder.Read(kLauncherRecord));
    }
    // Only checks whether the record file exists, without waiting, which suits tests that expect
    // no start.
    bool LauncherStarted() const
    {
        return GetFileAttributesW(folder.Join(kLauncherRecord).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    ScratchFolder folder;
    // Manual-reset event created in SetUp and closed in TearDown.
    HANDLE launcherStarted_ = nullptr;
};

// A window with the game title, standing in for the running loader's.
class TitledWindow {
public:
    // If the class is already registered, RegisterClassW fails, but CreateWindowW still uses the
    // existing class. The title "Vemoland" is what the second loader is expected to find.
    TitledWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VemoTestRunningLoader";
        RegisterClassW(&windowClass);
        window_ = CreateWindowW(L"VemoTestRunningLoader", L"Vemoland", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    }
    ~TitledWindow() { DestroyWindow(window_); }
    // The messages posted to the window so far.
    std::vector<UINT> Posted() const
    {
        // Removes every message queued for this window on this thread, so a second call returns
        // only messages posted since the first.
        std::vector<UINT> messages;
        MSG msg;
        while (PeekMessageW(&msg, window_, 0, 0, PM_REMOVE))
            messages.push_back(msg.message);
        return messages;
    }

private:
    HWND window_;
};

}  // namespace

// A mutex named after the loader program marks a loader as already running.
TEST_F(LoaderProgramTest, ASecondInstanceBringsTheRunningOneForwardAndEnds)
{
    const HANDLE running = CreateMutexW(nullptr, FALSE, L"vemoqz_main.exe");
    // If the mutex already existed, a real loader is running and the result would mean nothing, so
    // the test stops.
    ASSERT_NE(ERROR_ALREADY_EXISTS, GetLastError()) << "another loader runs";
    TitledWindow window;
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --tokenLogin=1 --token=made-up"));
    // Exactly one UM_BRING_TO_FRONT is expected, and nothing else.
    EXPECT_EQ(std::vector<UINT>{UM_BRING_TO_FRONT}, window.Posted());
    EXPECT_FALSE(LauncherStarted()) << "the command line is not even read";
    CloseHandle(running);
}

// The settings file names the game-centre window, so the notice reaches it as one copy-data record
// of kind 1 and 528 bytes, and no loader window is created.
TEST_F(LoaderProgramTest, AGameExitNoticeIsRelayedWithoutAWindow)
{
    GameCentreStandIn gameCentre(folder);
    ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
    ASSERT_TRUE(WriteLoginSource(GetSettingsFilePath(), L"QZ"));
    ASSERT_TRUE(WriteWindowId(GetSettingsFilePath(), gameCentre.WindowText()));
    // The escaped quotes reach the loader as the argument {"type":1}.
    EXPECT_EQ(0u, Run(L"{\\\"type\\\":1}"));
    ASSERT_TRUE(gameCentre.End());
    const std::vector<CopyDataRecord> received = gameCentre.CopyData();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(1u, received[0].dwData);
    EXPECT_EQ(528u, received[0].data.size());
    EXPECT_EQ(std::string::npos, LoaderLog().find("GameLoaderWnd")) << "no window was made";
}

// The quoted token with escaped quotes stays one argument. --winid comes from --gameMgrId rather
// than the command line's --winid=77, --gameMgrId itself is not passed on, and the token never
// reaches the log.
TEST_F(LoaderProgramTest, DirectModeStartsTheLauncherWithItsCommandLineAndEnds)
{
    GameCentreStandIn gameCentre(folder);
    ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --tokenLogin=1 \"--token=made up \\\"token\\\" --winid=1\" --qzext=ab+/= "
                      L"--winid=77 --gameMgrId=" +
                      gameCentre.WindowText() + L" --typeMode=1"));
    const std::vector<std::string> expected = {"--source=QZ",
                                               "--tokenLogin=1",
                                               "--token=made up \"token\" --winid=1",
                                               "--qzext=ab+/=",
                                               "--winid=" + WideToAnsi(gameCentre.WindowText()),
                                               "--typeMode=1"};
    EXPECT_EQ(expected, LauncherArguments());
    ASSERT_TRUE(gameCentre.End());
    EXPECT_TRUE(Posted(gameCentre, UM_LOADER_STARTED));
    EXPECT_FALSE(Posted(gameCentre, UM_GAME_START_FAILED));
    EXPECT_EQ(std::string::npos, LoaderLog().find("made up")) << "the token never reaches the log";
}

// Each row gets its own game-centre window in its own folder. The loader still exits with 0 but
// posts UM_GAME_START_FAILED, both when the token is missing and when the launcher is missing.
TEST_F(LoaderProgramTest, DirectModeThatCannotStartTheLauncherSaysSoAndEnds)
{
    const struct {
        const char* name;
        bool launcherPlaced;
        const wchar_t* token;
    } cases[] = {
        {"no token", true, L""},
        {"no launcher beside the loader", false, L" --token=made-up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder own;
        GameCentreStandIn gameCentre(own);
        ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
        // The loop shares one loader folder, so the launcher placed by an earlier row is removed
        // first.
        DeleteFileW(folder.Join(L"vemoqz.exe").c_str());
        if (c.launcherPlaced)
            PlaceLauncher();
        EXPECT_EQ(0u, Run(L"--source=QZ --tokenLogin=1 --gameMgrId=" + gameCentre.WindowText() + c.token));
        EXPECT_FALSE(LauncherStarted());
        ASSERT_TRUE(gameCentre.End());
        EXPECT_TRUE(Posted(gameCentre, UM_GAME_START_FAILED));
    }
}

// A game-centre value that reads as a broadcast handle ("65535", and "-1", which the system takes
// for one too) names no window: the loader posts neither the start (1348) nor the failure (1347)
// and says so. A window standing by receives nothing.
TEST_F(LoaderProgramTest, ABroadcastGameCentreValueReachesNoWindow)
{
    // Each value gets a fresh window that only stands by, so any message it records shows the
    // loader reached it.
    for (const wchar_t* value : {L"65535", L"-1"}) {
        SCOPED_TRACE(WideToAnsi(value));
        ScratchFolder own;
        GameCentreStandIn bystander(own);
        ASSERT_TRUE(bystander.Started()) << bystander.Why();
        // No launcher beside the loader, so it also reports a failed start.
        EXPECT_EQ(0u,
                  Run(L"--source=QZ --tokenLogin=1 --token=made-up --typeMode=1 --gameMgrId=" + std::wstring(value)));
        ASSERT_TRUE(bystander.End());
        EXPECT_FALSE(Posted(bystander, UM_LOADER_STARTED));
        EXPECT_FALSE(Posted(bystander, UM_GAME_START_FAILED));
        // The log line names the refused value.
        EXPECT_NE(std::string::npos, LoaderLog().find("gameMgrId names no window: " + WideToAnsi(value)));
    }
}

// With --qzext=open the launcher receives the loader's own token and qzext, with --winid taken
// from --gameMgrId; no --tokenLogin was given, so none is passed on.
TEST_F(LoaderProgramTest, WebModeOpenGameStartsTheLauncherWithTheLoadersToken)
{
    GameCentreStandIn gameCentre(folder);
    ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
    PlaceLauncher();
    EXPECT_EQ(
        0u, Run(L"--source=QZ --token=made-up --qzext=open --gameMgrId=" + gameCentre.WindowText() + L" --typeMode=1"));
    const std::vector<std::string> expected = {"--source=QZ", "--token=made-up", "--qzext=open",
                                               "--winid=" + WideToAnsi(gameCentre.WindowText()), "--typeMode=1"};
    EXPECT_EQ(expected, LauncherArguments());
    ASSERT_TRUE(gameCentre.End());
    EXPECT_TRUE(Posted(gameCentre, UM_LOADER_STARTED));
}

// The page answers --qzext=page-token with its own token and qzext. These replace the command
// line's values and keep their blanks, quotes and Base64 characters.
TEST_F(LoaderProgramTest, WebModeOpenGameTakesThePagesTokenAndExtraData)
{
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --token=made-up --qzext=page-token"));
    const std::vector<std::string> expected = {"--source=QZ", "--token=page token \"quoted\"", "--qzext=page+ext/=="};
    EXPECT_EQ(expected, LauncherArguments());
}

// A page's token holding a zero would end the launcher's command line there and drop the options
// after it: the request is refused and the page closes the loader as it goes on to ask.
TEST_F(LoaderProgramTest, WebModeRefusesAPageTokenHoldingAZero)
{
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --token=made-up --qzext=zero-token"));
    const std::string log = LoaderLog();
    EXPECT_NE(std::string::npos, log.find("holds a zero character: the launcher is not started")) << log;
    // No "runas" line in the log shows the loader refused before any launch attempt.
    EXPECT_EQ(std::string::npos, log.find("runas")) << "no start was tried";
    EXPECT_FALSE(LauncherStarted());
}

// --qzext=close sends one copy-data notice to the --winid window and never starts the launcher.
TEST_F(LoaderProgramTest, WebModeCloseSendsTheCloseNotice)
{
    GameCentreStandIn gameCentre(folder);
    ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --token=made-up --qzext=close --winid=" + gameCentre.WindowText()));
    ASSERT_TRUE(gameCentre.End());
    EXPECT_EQ(1u, gameCentre.CopyData().size());
    EXPECT_FALSE(LauncherStarted());
}

// The call from a frame of another site is refused and logged with its origin. The single record
// received comes from the page's own close.
TEST_F(LoaderProgramTest, WebModeIgnoresARequestFromAFrameOfAnotherSite)
{
    GameCentreStandIn gameCentre(folder);
    ASSERT_TRUE(gameCentre.Started()) << gameCentre.Why();
    PlaceLauncher();
    EXPECT_EQ(0u, Run(L"--source=QZ --token=made-up --qzext=foreign-frame --winid=" + gameCentre.WindowText()));
    ASSERT_TRUE(gameCentre.End());
    EXPECT_EQ(1u, gameCentre.CopyData().size()) << "the page's own close_wnd still counts";
    EXPECT_FALSE(LauncherStarted());
    EXPECT_NE(std::string::npos, LoaderLog().find("g_callCppFunc refused, not from the game page: https://127.0.0.1:"));
}
