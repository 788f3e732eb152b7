// The web game client as a player starts it: "Ostrelin.exe" beside its browser module in a scratch
// folder, the stand-in game-centre site serving the sign-in page, and the recording stand-in of the
// loader as "vemoqz_main.exe". The site's scenario decides what the sign-in page calls.
#include "ClientMessages.h"
#include "HttpGetClient.h"
#include "TextConvert.h"

#include "ChildProcesses.h"
#include "PollUntil.h"
#include "ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kToken[] = "made-up token \"with\" back\\slashes\\";

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path);
    return full.substr(0, full.rfind(L'\\'));
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string PercentEncoded(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.')
            out += static_cast<char>(c);
        else
            out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

struct FoundWindow {
    DWORD process;
    const wchar_t* className;
    const wchar_t* caption;  // null: any
    HWND found;
};

BOOL CALLBACK MatchVisibleWindow(HWND window, LPARAM data)
{
    auto* s = reinterpret_cast<FoundWindow*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    wchar_t text[64] = {};
    GetClassNameW(window, name, 64);
    GetWindowTextW(window, text, 64);
    if (owner == s->process && IsWindowVisible(window) && std::wstring(name) == s->className &&
        (!s->caption || std::wstring(text) == s->caption)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of `process` with this class (and caption).
HWND VisibleWindowOf(DWORD process, const wchar_t* className, const wchar_t* caption = nullptr)
{
    FoundWindow search = {process, className, caption, nullptr};
    EnumWindows(MatchVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// As taskkill without /f does to each top-level window of the process given in `process`.
BOOL CALLBACK PostCloseToWindowOf(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

class ClientRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const wchar_t* file : {L"Ostrelin.exe", L"Vistrel.dll", L"libcef.dll"})
            ASSERT_TRUE(CopyFileW((OwnFolder() + L"\\" + file).c_str(), folder.Join(file).c_str(), FALSE)) << file;
        const std::wstring loader = AnsiToWide(Environment("VEMO_TEST_STAND_IN_LOADER"));
        ASSERT_TRUE(CopyFileW(loader.c_str(), folder.Join(L"vemoqz_main.exe").c_str(), FALSE));
        const std::wstring eventName = L"vemo_test_client_loader_" + std::to_wstring(GetCurrentProcessId());
        loaderStarted = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        ASSERT_NE(nullptr, loaderStarted);
        SetEnvironmentVariableW(L"VEMO_TEST_LOADER_EVENT", eventName.c_str());
    }

    void TearDown() override
    {
        for (PROCESS_INFORMATION& process : processes) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 99);
                WaitForSingleObject(process.hProcess, 10000);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(loaderStarted);
    }

    static std::string Site() { return "http://127.0.0.1:" + Environment("VEMO_TEST_SITE_PORT"); }

    static std::string SiteGet(const std::string& path)
    {
        HttpGetClient client;
        client.SetTimeLimit(30);
        std::string response;
        EXPECT_EQ(0, client.Get(Site() + path, response)) << path;
        return response;
    }

    static void UseScenario(const std::string& name)
    {
        EXPECT_EQ("ok\n", SiteGet("/control/scenario?name=" + name + "&token=" + PercentEncoded(kToken)));
    }

    PROCESS_INFORMATION StartClient()
    {
        std::wstring line = L"\"" + folder.Join(L"Ostrelin.exe") + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        EXPECT_TRUE(CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.Path().c_str(),
                                   &startup, &process));
        processes.push_back(process);
        return process;
    }

    // The client's exit code once it ended; fails the test when it does not end in time.
    static DWORD ExitCodeOf(const PROCESS_INFORMATION& process)
    {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000)) << "the client did not end within 60 s";
        DWORD code = 1234;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }

    HWND WaitForSignInWindow(const PROCESS_INFORMATION& process)
    {
        HWND window = nullptr;
        EXPECT_TRUE(PollUntil(
            [&] { return (window = VisibleWindowOf(process.dwProcessId, L"MainWndClass", L"Vemoland")); }, 60000))
            << "the client showed no sign-in window within 60 s";
        return window;
    }

    std::string ClientLog() const
    {
        WIN32_FIND_DATAW found = {};
        const HANDLE search = FindFirstFileW(folder.Join(L"Ostrelin.exe_*.log").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return std::string();
        FindClose(search);
        return folder.Read(found.cFileName);
    }

    ScratchFolder folder;
    HANDLE loaderStarted = nullptr;
    std::vector<PROCESS_INFORMATION> processes;
};

// The main road: the page's "CefOpenGame" starts the loader with the token, and the client ends.
// The page's malformed requests before it (not JSON, wrong case, no token, a token that is no text,
// an empty token, an unknown name) start nothing and keep the window.
TEST_F(ClientRunTest, OpenGameStartsTheLoaderWithTheTokenAndEnds)
{
    UseScenario("open-game");
    const PROCESS_INFORMATION client = StartClient();
    EXPECT_NE(nullptr, WaitForSignInWindow(client));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(loaderStarted, 60000))
        << "the client did not start the loader within 60 s; its log: " << ClientLog();
    EXPECT_EQ(0u, ExitCodeOf(client));

    std::string expected;
    for (const std::string& argument : {std::string("--source=QZ"), std::string("--tokenLogin=1"),
                                        "--token=" + std::string(kToken), std::string("--qzext=eA==")})
        expected += argument + '\0';
    EXPECT_EQ(expected, folder.Read(L"loader-arguments.bin"));
    EXPECT_EQ("[\"/Zarnclient/index-v2.html?gid=1322&channel_id=40022\"]", SiteGet("/control/requests"));

    const std::string log = ClientLog();
    EXPECT_NE(std::string::npos, log.find("GameLoaderWnd LoadGame start"));
    EXPECT_EQ(std::string::npos, log.find("made-up token"));
}

// Two "CefOpenGame" in a row: the first starts the loader and ends the window; the second, queued
// before the window closed, starts nothing.
TEST_F(ClientRunTest, OnlyTheFirstOfTwoOpenGameRequestsStartsTheLoader)
{
    UseScenario("open-game-twice");
    const PROCESS_INFORMATION client = StartClient();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(loaderStarted, 60000));
    EXPECT_EQ(0u, ExitCodeOf(client));
    ASSERT_TRUE(ChildrenEnded(client.dwProcessId, L"vemoqz_main.exe", 30000));
    EXPECT_EQ("start\n", folder.Read(L"loader-arguments.bin.starts"));
    EXPECT_NE(std::string::npos, folder.Read(L"loader-arguments.bin").find("--qzext=Zmlyc3Q=")) << "qzext \"first\"";
    EXPECT_NE(std::string::npos, ClientLog().find("the window is closing, ignored: page request"));
}

// "CefOpenWebGame" swaps the sign-in window for the framed game window, maximised, on the game
// page; the client runs until that window closes. The requests before it do nothing: one without a
// token, and two for a game page on a host that is not allowed (one with this host's name put
// before "@"), whose framed window would have been trusted as its own host.
TEST_F(ClientRunTest, OpenWebGameShowsTheMaximisedGameWindowUntilItCloses)
{
    UseScenario("web-game");
    const PROCESS_INFORMATION client = StartClient();
    HWND game = nullptr;
    ASSERT_TRUE(PollUntil(
        [&] {
            game = VisibleWindowOf(client.dwProcessId, L"MainWndClass", L"Vemoland");
            return game && IsZoomed(game);
        },
        60000))
        << "the client showed no maximised game window within 60 s; its window: " << (game ? "not maximised" : "none");
    std::string requests;
    ASSERT_TRUE(PollUntil(
        [&] { return (requests = SiteGet("/control/requests")).find("/game/web.html") != std::string::npos; }, 60000))
        << "the game window did not ask for the game page within 60 s; the site's requests: " << requests;
    EXPECT_EQ(std::string::npos, SiteGet("/control/requests").find("/game/elsewhere.html"));
    const std::string log = ClientLog();
    size_t refusals = 0;
    for (size_t at = 0; (at = log.find("the framed game window was not opened", at)) != std::string::npos; ++at)
        ++refusals;
    EXPECT_EQ(2u, refusals) << log;
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(client.hProcess, 1000));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(loaderStarted, 0));

    // Alt+F4 closes the game window without asking.
    PostMessageW(game, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, ExitCodeOf(client));
}

// Refused pop-ups go to the player's browser only when they are web addresses.
TEST_F(ClientRunTest, RefusedPopupsOpenOnlyWhenTheyAreWebAddresses)
{
    UseScenario("popup");
    const PROCESS_INFORMATION client = StartClient();
    const HWND signIn = WaitForSignInWindow(client);
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::string log = ClientLog();
            return log.find("win.ini") != std::string::npos && log.find("vemo-unknown:run") != std::string::npos &&
                   log.find("/popup.html") != std::string::npos;
        },
        60000))
        << ClientLog();
    const std::string log = ClientLog();
    EXPECT_NE(std::string::npos, log.find("open in the shell: " + Site() + "/popup.html"));
    EXPECT_NE(std::string::npos, log.find("refused, not a web address: file:///C:/windows/win.ini"));
    EXPECT_NE(std::string::npos, log.find("refused, not a web address: vemo-unknown:run"));

    PostMessageW(signIn, WM_CLIENT_CLOSE_ALL, 0, 0);
    EXPECT_EQ(0u, ExitCodeOf(client));
}

// A second client brings the first one's window up and ends; the first one goes on.
TEST_F(ClientRunTest, SecondInstanceLeavesTheFirstRunning)
{
    UseScenario("stay");
    const PROCESS_INFORMATION first = StartClient();
    const HWND signIn = WaitForSignInWindow(first);
    ASSERT_NE(nullptr, signIn);
    const PROCESS_INFORMATION second = StartClient();
    EXPECT_EQ(0u, ExitCodeOf(second));
    EXPECT_NE(std::string::npos, ClientLog().find("CreateMutex(Ostrelin) GetLastError:ERROR_ALREADY_EXISTS"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first.hProcess, 0));
    EXPECT_TRUE(IsWindowVisible(signIn));

    PostMessageW(signIn, WM_CLIENT_CLOSE_ALL, 0, 0);
    EXPECT_EQ(0u, ExitCodeOf(first));
}

// A close the client did not ask for ends it as its own buttons do, so its single-instance mutex
// is free again: taskkill without /f posts WM_CLOSE to every top-level window of the process.
TEST_F(ClientRunTest, AForeignCloseEndsTheClient)
{
    UseScenario("stay");
    const PROCESS_INFORMATION client = StartClient();
    ASSERT_NE(nullptr, WaitForSignInWindow(client));
    EnumWindows(PostCloseToWindowOf, static_cast<LPARAM>(client.dwProcessId));
    EXPECT_EQ(0u, ExitCodeOf(client));
}

// The floating close buttons end the client, by their close button or by Alt+F4 while they have the
// focus. Alt+F4 closes only their window: the message loop ends with the sign-in window and its
// browser still open, and the engine's shutdown still sends that window messages.
TEST_F(ClientRunTest, FloatingCloseButtonsEndTheClient)
{
    const struct {
        const char* name;
        void (*close)(HWND buttons);
    } ways[] = {
        {"close button",
         [](HWND buttons) {
             PostMessageW(buttons, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(36, 12));
             PostMessageW(buttons, WM_LBUTTONUP, 0, MAKELPARAM(36, 12));
         }},
        {"Alt+F4", [](HWND buttons) { PostMessageW(buttons, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    UseScenario("stay");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const PROCESS_INFORMATION client = StartClient();
        const HWND signIn = WaitForSignInWindow(client);
        ASSERT_NE(nullptr, signIn);
        HWND buttons = nullptr;
        ASSERT_TRUE(PollUntil([&] { return (buttons = VisibleWindowOf(client.dwProcessId, L"close")); }, 10000))
            << "the client showed no floating close buttons within 10 s of its sign-in window";
        EXPECT_EQ(signIn, GetWindow(buttons, GW_OWNER));
        RECT window = {};
        RECT control = {};
        GetWindowRect(signIn, &window);
        GetWindowRect(buttons, &control);
        EXPECT_EQ(window.left + 842, control.left);
        EXPECT_EQ(window.top + 10, control.top);

        way.close(buttons);
        EXPECT_EQ(0u, ExitCodeOf(client));
    }
}

}  // namespace
