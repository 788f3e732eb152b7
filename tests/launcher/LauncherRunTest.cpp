// The launcher program from start to end, in a folder of its own beside a stand-in classic game
// loader, told of a stand-in game-centre window, against the stand-in publisher served on the port this
// build's launcher asks: the package request, the download and unpack, the stand-in game with its
// command line and its WebSocket commands, the pay window, and the hand-back.
#include "DeviceId.h"
#include "HttpGetClient.h"
#include "TextConvert.h"
#include "TextHelpers.h"

#include "CaseName.h"
#include "DebuggerOutputListener.h"
#include "GameCentreStandIn.h"
#include "HeldGameCentre.h"
#include "ModalScript.h"
#include "PollUntil.h"
#include "ScratchFolder.h"
#include "TestProgram.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Made up for these tests; no program may write it anywhere but the game's own argument record.
const char kToken[] = "Tk-made-up-4711=q";
const char kQzext[] = "eyJ2IjoxfQ==";
const DWORD kWholeRunMs = 90000;  // within the test's own time limit

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A Unix path of the build, as this program under Wine reaches it.
std::wstring FromUnixPath(const std::string& path)
{
    return fs::path(L"Z:" + AnsiToWide(path)).make_preferred().wstring();
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines as one text for a failure message.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " | ") + line;
    return text.empty() ? "nothing" : text;
}

std::string Publisher(const std::string& path)
{
    HttpGetClient client;
    client.SetTimeLimit(30);
    std::string answer;
    EXPECT_EQ(0, client.Get(Environment("VEMO_TEST_PUBLISHER_URL") + path, answer)) << path;
    return answer;
}

class LauncherRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener_.Listening());
        ASSERT_TRUE(centre_.Started());
        PlaceLauncher(L"vemoqz.exe");
        const std::wstring loader = FromUnixPath(Environment("VEMO_TEST_STAND_IN_LOADER"));
        ASSERT_TRUE(CopyFileW(loader.c_str(), launcherFolder_.Join(L"vemoqz_main.exe").c_str(), FALSE)) << loader;
        const std::wstring eventName = L"vemo_test_launcher_loader_" + std::to_wstring(GetCurrentProcessId());
        loaderStarted_ = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        ASSERT_NE(loaderStarted_, nullptr);
        // The launcher and the game it starts inherit these.
        SetEnvironmentVariableW(L"VEMO_TEST_LOADER_EVENT", eventName.c_str());
        SetEnvironmentVariableW(L"VEMO_GAME_RECORD", gameFolder_.Join(L"game.txt").c_str());
    }

    void TearDown() override { CloseHandle(loaderStarted_); }

    void UseScenario(const std::string& name) { ASSERT_EQ(Publisher("/control/scenario?name=" + name), "ok\n"); }

    // The launcher, or a program standing in for it, as "vemoqz.exe" in the launcher's folder.
    void PlaceLauncher(const wchar_t* program)
    {
        const std::wstring path = TestProgramFolder() + L"\\" + program;
        ASSERT_TRUE(CopyFileW(path.c_str(), launcherFolder_.Join(L"vemoqz.exe").c_str(), FALSE)) << path;
    }

    void StartLauncher() { StartLauncher(centre_.WindowText()); }

    // Told to hand back to the window `winid` (its handle in decimal).
    void StartLauncher(const std::wstring& winid)
    {
        const std::wstring arguments = L"--source=QZ --token=" + AnsiToWide(kToken) + L" --qzext=" +
                                       AnsiToWide(kQzext) + L" --winid=" + winid + L" --serverid=7";
        launcher_ = std::make_unique<TestProgram>(TestProgram::FullPath{launcherFolder_.Join(L"vemoqz.exe")}, arguments,
                                                  launcherFolder_.Path());
        ASSERT_TRUE(launcher_->Started());
    }

    testing::AssertionResult LauncherSaid(const std::string& text, DWORD milliseconds)
    {
        if (listener_.WaitFor(launcher_->Id(), text, milliseconds))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the launcher wrote no line holding \"" << text << "\" within " << milliseconds
               << " ms; it wrote: " << Joined(listener_.LinesOf(launcher_->Id()));
    }

    // The hand-back: the loader beside the launcher started with {"type":1}, and one copy-data message
    // with the data value 1 and nothing in it at the game-centre window.
    void ExpectHandBack()
    {
        EXPECT_EQ(WaitForSingleObject(loaderStarted_, 30000), WAIT_OBJECT_0)
            << "the loader beside the launcher was not started within 30 s";
        EXPECT_EQ(launcherFolder_.Read(L"loader-arguments.bin"), std::string("{\"type\":1}", 10) + '\0');
        EXPECT_TRUE(centre_.End()) << "the game-centre window did not end as asked within 30 s";
        const std::vector<CopyDataRecord> notices = centre_.CopyData();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].wParam, 0u);
        EXPECT_EQ(notices[0].dwData, 1u);
        EXPECT_EQ(notices[0].data, "");
    }

    // No line of the launcher's debugger output, and no file it wrote, holds the token.
    void ExpectNoTokenLeft()
    {
        const std::vector<std::string> lines = listener_.LinesOf(launcher_->Id());
        EXPECT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        // In a file, as narrow text or as UTF-16.
        std::string wide;
        for (const char c : std::string(kToken))
            wide += std::string{c, '\0'};
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(launcherFolder_.Path())) {
            if (!entry.is_regular_file())
                continue;
            const std::string bytes = ReadWhole(entry.path());
            EXPECT_EQ(bytes.find(kToken), std::string::npos) << entry.path();
            EXPECT_EQ(bytes.find(wide), std::string::npos) << entry.path();
        }
    }

    // The pay window the game asked for, owned by the game's window of the moment.
    void ExpectPayWindowOverTheGame(HWND& pay)
    {
        ASSERT_TRUE(PollUntil([&] { return (pay = FindWindowW(L"PayWindow", L"支付窗口")) != nullptr; }, 30000))
            << "no pay window within 30 s; the launcher wrote: " << Joined(listener_.LinesOf(launcher_->Id()));
        const HWND gameWindow = FindWindowW(L"VemoStandInGame", L"Vemoland");
        ASSERT_NE(gameWindow, nullptr) << "the game's window is gone";
        EXPECT_EQ(GetWindow(pay, GW_OWNER), gameWindow);
    }

    // The player closes the last pay window; the game's exit, held back by it, then ends the launcher.
    void ClosePayWindowAndExpectHandBack(HWND pay)
    {
        PostMessageW(pay, WM_SYSCOMMAND, SC_CLOSE, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(launcher_->Wait(60000, &exitCode))
            << "the launcher did not end within 60 s of the pay window's close; it wrote: "
            << Joined(listener_.LinesOf(launcher_->Id()));
        EXPECT_EQ(exitCode, 0u);
        ExpectHandBack();
    }

    std::vector<std::string> GameRecord() const
    {
        std::istringstream text(gameFolder_.Read(L"game.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    DebuggerOutputListener listener_;
    ScratchFolder launcherFolder_;
    ScratchFolder centreFolder_;
    ScratchFolder gameFolder_;
    GameCentreStandIn centre_{centreFolder_};
    HANDLE loaderStarted_ = nullptr;
    std::unique_ptr<TestProgram> launcher_;
};

TEST_F(LauncherRunTest, FetchesStartsTheGameOpensThePayWindowAndHandsBackAtTheGamesExit)
{
    UseScenario("install");
    const std::string payPage = Environment("VEMO_TEST_PUBLISHER_URL") + "/pay/order?id=17";
    // A while at play first: by then the launcher has found the game's window, which owns the pay window.
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", ("wait 2000;pay " + payPage + ";exit").c_str());
    StartLauncher();

    // The game asks for the pay window and at once for its exit; the pay window holds the exit back.
    ASSERT_TRUE(LauncherSaid("OnWebSocketMessageCallback: {\"cmd\":\"pay\"", kWholeRunMs));
    HWND pay = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (pay = FindWindowW(L"PayWindow", L"支付窗口")) != nullptr; }, 30000))
        << "no pay window within 30 s of the game's request";
    const HWND gameWindow = FindWindowW(L"VemoStandInGame", L"Vemoland");
    ASSERT_NE(gameWindow, nullptr) << "the game's window is gone";
    EXPECT_EQ(GetWindow(pay, GW_OWNER), gameWindow);
    // A modal loop shows its window first and disables the owner after: the player sees it a moment later.
    EXPECT_TRUE(PollUntil([&] { return !IsWindowEnabled(gameWindow); }, 30000))
        << "the pay window is not modal over the game: the game's window stayed enabled for 30 s";
    std::string payRequests;
    EXPECT_TRUE(PollUntil(
        [&] { return (payRequests = Publisher("/control/requests")).find("/pay/order?id=17") != std::string::npos; },
        30000))
        << "the pay window never asked for the pay page within 30 s; the publisher's requests: " << payRequests;
    std::vector<std::string> played;
    EXPECT_TRUE(PollUntil(
        [&] {
            played = GameRecord();
            return std::find(played.begin(), played.end(), "sent {\"cmd\":\"game_exit\"}") != played.end();
        },
        30000))
        << "the game did not send its exit within 30 s; its record: " << Joined(played);
    EXPECT_EQ(WaitForSingleObject(launcher_->Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // The player closes the pay window; only then does the game's exit end the launcher.
    ASSERT_NO_FATAL_FAILURE(ClosePayWindowAndExpectHandBack(pay));

    // The game notes the launcher's end of the connection on its own thread, after the launcher is gone.
    std::vector<std::string> record;
    EXPECT_TRUE(PollUntil(
        [&] {
            record = GameRecord();
            return !record.empty() && record.back() == "connection ended";
        },
        30000))
        << "the game did not note the end of its connection within 30 s; its record: " << Joined(record);

    // The game was started from the unpacked package with the whole command line.
    const std::string game = WideToAnsi(launcherFolder_.Join(L"vemo\\Game.exe").c_str());
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record[0], "args " + game + " web_socket=ws://127.0.0.1:66/vemo/Palvo,token=" + kToken +
                             ",source=QZ,qzext=" + kQzext + ",device=" + GetDeviceId(nullptr) +
                             ",serverid=7,gkey=vemo");
    // The game's window was disabled while the pay window was open, and enabled again when it closed.
    const auto disabled = std::find(record.begin(), record.end(), "window disabled");
    EXPECT_NE(disabled, record.end());
    EXPECT_NE(std::find(disabled, record.end(), "window enabled"), record.end());

    // One signed request, the package fetched, the pay page shown.
    const std::string requests = Publisher("/control/requests");
    EXPECT_NE(requests.find("\"signature_ok\": true"), std::string::npos) << requests;
    EXPECT_EQ(requests.find("\"signature_ok\": false"), std::string::npos) << requests;
    EXPECT_NE(requests.find("\"GET\", \"path\": \"/files/vemo.7z\""), std::string::npos) << requests;
    EXPECT_FALSE(fs::exists(launcherFolder_.Join(L"vemo.cache")));
    ExpectNoTokenLeft();
}

std::vector<HWND> PayWindows()
{
    std::vector<HWND> windows;
    for (HWND window = FindWindowExW(nullptr, nullptr, L"PayWindow", nullptr); window;
         window = FindWindowExW(nullptr, window, L"PayWindow", nullptr))
        windows.push_back(window);
    return windows;
}

bool PublisherServed(const std::string& path)
{
    return Publisher("/control/requests").find("\"path\": \"" + path + "\"") != std::string::npos;
}

// Pay commands in a row: one pay window at a time, each on its own page, the next one once the player
// has closed the one before; an address that is no web page (a file here) opens none.
TEST_F(LauncherRunTest, PayCommandsInARowOpenOneWindowAfterTheOtherOnlyForWebPages)
{
    UseScenario("install");
    const std::string pay = Environment("VEMO_TEST_PUBLISHER_URL") + "/pay/order?id=";
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT",
                            ("pay file:///C:/windows/win.ini;pay " + pay + "41;pay " + pay + "42;exit").c_str());
    StartLauncher();

    HWND first = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (first = FindWindowW(L"PayWindow", L"支付窗口")) != nullptr; }, kWholeRunMs));
    ASSERT_TRUE(PollUntil([] { return PublisherServed("/pay/order?id=41"); }, 30000))
        << "the first window open is not the first web page's";
    // The game has sent every command; the first window holds the second back.
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::vector<std::string> record = GameRecord();
            return std::find(record.begin(), record.end(), "sent {\"cmd\":\"game_exit\"}") != record.end();
        },
        30000));
    EXPECT_EQ(PayWindows(), std::vector<HWND>{first});
    EXPECT_FALSE(PublisherServed("/pay/order?id=42"));

    PostMessageW(first, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND second = nullptr;
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::vector<HWND> open = PayWindows();
            second = open.size() == 1 && open[0] != first ? open[0] : nullptr;
            return second != nullptr;
        },
        30000))
        << "no second pay window after the first closed";
    EXPECT_TRUE(PollUntil([] { return PublisherServed("/pay/order?id=42"); }, 30000));
    EXPECT_EQ(WaitForSingleObject(launcher_->Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    PostMessageW(second, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(60000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
    EXPECT_TRUE(LauncherSaid("PayWindow: not a web address, not opened: file:///C:/windows/win.ini", 0));
}

struct ProgressLine {
    int value = -1;
    int max = -1;
    std::string text;
};

std::vector<ProgressLine> ProgressLines(const std::string& record)
{
    std::vector<ProgressLine> lines;
    std::istringstream text(record);
    for (std::string line; std::getline(text, line);) {
        ProgressLine parsed;
        std::istringstream fields(line);
        std::string value, max;
        std::getline(fields, value, '|');
        std::getline(fields, max, '|');
        std::getline(fields, parsed.text);
        parsed.value = std::stoi(value);
        parsed.max = std::stoi(max);
        lines.push_back(parsed);
    }
    return lines;
}

// The splash window's label and bar, as the launcher's own window shows them, follow a download served
// in pieces and then the unpack, and end full.
TEST_F(LauncherRunTest, TheLabelAndTheBarFollowTheDownloadAndTheUnpack)
{
    PlaceLauncher(L"launcher_progress_probe.exe");
    UseScenario("install-slow");
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", "exit");
    StartLauncher();
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(kWholeRunMs, &exitCode))
        << "the launcher did not end within " << kWholeRunMs
        << " ms; it wrote: " << Joined(listener_.LinesOf(launcher_->Id()));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();

    const std::vector<ProgressLine> lines = ProgressLines(launcherFolder_.Read(L"progress.txt"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].value, 0);
    EXPECT_EQ(lines[0].text, "");
    const std::string download =
        "\xE6\xAD\xA3\xE5\x9C\xA8\xE4\xB8\x8B\xE8\xBD\xBD\xE8\xB5\x84\xE6\xBA\x90[";  // 正在下载资源[
    const std::string unpack =
        "\xE6\xAD\xA3\xE5\x9C\xA8\xE8\xA7\xA3\xE5\x8E\x8B\xE8\xB5\x84\xE6\xBA\x90[";  // 正在解压资源[
    bool unpacking = false;
    int previous = 0;
    int between = 0;  // download values strictly between none and all
    for (size_t i = 1; i < lines.size(); ++i) {
        const ProgressLine& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i) + ": " + line.text);
        if (!unpacking && line.text.rfind(unpack, 0) == 0) {
            EXPECT_EQ(previous, 100) << "the unpack began before the download was whole";
            unpacking = true;
            previous = 0;
        }
        EXPECT_EQ(line.text, (unpacking ? unpack : download) + std::to_string(line.value) + "/100]");
        EXPECT_EQ(line.max, 100);
        EXPECT_GE(line.value, previous);
        if (!unpacking && line.value > 0 && line.value < 100)
            ++between;
        previous = line.value;
    }
    EXPECT_TRUE(unpacking);
    EXPECT_EQ(lines.back().value, 100);
    EXPECT_GE(between, 3) << "the download's steps were not shown";
}

// A named event of the test that the launcher's programs open by the name in `variable`.
class SharedEvent {
public:
    SharedEvent(const wchar_t* variable, const wchar_t* what)
    {
        name_ = L"vemo_test_" + std::wstring(what) + L"_" + std::to_wstring(GetCurrentProcessId());
        handle_ = CreateEventW(nullptr, TRUE, FALSE, name_.c_str());
        SetEnvironmentVariableW(variable, name_.c_str());
    }
    ~SharedEvent() { CloseHandle(handle_); }
    SharedEvent(const SharedEvent&) = delete;
    SharedEvent& operator=(const SharedEvent&) = delete;

    HANDLE Handle() const { return handle_; }
    // The name the programs open it by, as a stand-in game's script names it.
    std::string Name() const { return WideToAnsi(name_.c_str()); }
    bool Wait(DWORD milliseconds) const { return WaitForSingleObject(handle_, milliseconds) == WAIT_OBJECT_0; }

private:
    std::wstring name_;
    HANDLE handle_ = nullptr;
};

// While the game runs the splash window is hidden: its close button would end the launcher, and hand
// back, in the middle of the game.
TEST_F(LauncherRunTest, TheSplashIsHiddenWhileTheGameRuns)
{
    UseScenario("install");
    const SharedEvent play(L"VEMO_TEST_GAME_PLAY_EVENT", L"game_play");
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", ("await " + play.Name() + ";exit").c_str());
    StartLauncher();
    ASSERT_TRUE(LauncherSaid("ShowWindow(SW_HIDE)", kWholeRunMs));
    const HWND splash = FindWindowW(L"BrisquetLauncherQz", L"Vemoland启动器");
    ASSERT_NE(splash, nullptr) << "the splash window is gone";
    EXPECT_TRUE(PollUntil([&] { return !IsWindowVisible(splash); }, 30000))
        << "the splash window was still visible 30 s after the game started";
    EXPECT_EQ(WaitForSingleObject(launcher_->Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    SetEvent(play.Handle());
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(60000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
}

// The player closes the splash window just as the unpack ends: the close reaches the exit while the
// unpack's worker enters the game's start. The worker is held at the start until the exit is inside
// its hand-back (the game-centre window holds its answer), then let go. The launcher hands back once,
// and neither its server nor the game starts after that.
TEST_F(LauncherRunTest, ACloseAsTheUnpackEndsStartsNoGameAfterTheHandBack)
{
    PlaceLauncher(L"launcher_start_hold.exe");
    UseScenario("install");
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", "exit");
    const SharedEvent held(L"VEMO_TEST_HOLD_EVENT", L"start_held");
    const SharedEvent release(L"VEMO_TEST_RELEASE_EVENT", L"start_release");
    HeldGameCentre centre;
    ASSERT_TRUE(centre.Started());
    StartLauncher(centre.WindowText());

    ASSERT_TRUE(held.Wait(kWholeRunMs)) << "the worker never reached the game's start";
    const HWND window = FindWindowW(L"BrisquetLauncherQz", L"Vemoland启动器");
    ASSERT_NE(window, nullptr);
    ClickAt(window, 924, 74);  // the middle of "closebtn"
    ASSERT_TRUE(centre.WaitArrived(30000)) << "the close never reached the hand-back";
    EXPECT_EQ(WaitForSingleObject(loaderStarted_, 30000), WAIT_OBJECT_0);

    SetEvent(release.Handle());
    // The worker's choice, while the exit still waits for the game centre's answer.
    const std::string declined = "the launcher is ending: the game is not started";
    EXPECT_TRUE(PollUntil(
        [&] {
            return listener_.WaitFor(launcher_->Id(), declined, 0) || !GameRecord().empty() ||
                   listener_.WaitFor(launcher_->Id(), "startWebSocketServer", 0);
        },
        30000))
        << "the released worker did nothing";
    centre.Answer();
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(LauncherSaid(declined, 0)) << "the worker did not see the exit";
    EXPECT_FALSE(LauncherSaid("startWebSocketServer", 0)) << "the server started after the hand-back";
    EXPECT_FALSE(LauncherSaid("Game.exe web_socket=", 0)) << "the game started after the hand-back";
    EXPECT_TRUE(GameRecord().empty()) << GameRecord().front();
    EXPECT_EQ(launcherFolder_.Read(L"loader-arguments.bin"), std::string("{\"type\":1}", 10) + '\0');
    EXPECT_EQ(centre.CopyDataCount(), 1);
    ExpectNoTokenLeft();
}

// The text of a message box's child window that reads `text`, or null.
HWND BoxText(HWND box, const std::wstring& text)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t shown[256] = {};
        GetWindowTextW(child, shown, 256);
        if (text == shown)
            return child;
    }
    return nullptr;
}

// The game program cannot be started (here no program at all by the time the worker starts it): the
// player is told, and once the message is closed the launcher hands back and ends.
TEST_F(LauncherRunTest, AGameThatCannotStartIsToldAndHandsBack)
{
    PlaceLauncher(L"launcher_start_hold.exe");
    UseScenario("install");
    const SharedEvent held(L"VEMO_TEST_HOLD_EVENT", L"start_held");
    const SharedEvent release(L"VEMO_TEST_RELEASE_EVENT", L"start_release");
    StartLauncher();
    ASSERT_TRUE(held.Wait(kWholeRunMs)) << "the worker never reached the game's start";
    ASSERT_TRUE(launcherFolder_.Write(L"vemo\\Game.exe", "not a program"));
    SetEvent(release.Handle());

    HWND box = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (box = FindWindowW(L"#32770", L"Vemoland启动器")) != nullptr; }, 30000))
        << "the player was not told";
    EXPECT_NE(BoxText(box, L"游戏无法启动。"), nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
    EXPECT_TRUE(GameRecord().empty());
}

// Another program has taken 127.0.0.1:66 (bound, not listening): the launcher's server cannot listen
// there, and the game's connection is refused.
class PortTaken {
public:
    explicit PortTaken(uint16_t port) : socket_(io_)
    {
        asio::error_code ec;
        socket_.open(asio::ip::tcp::v4(), ec);
        if (!ec)
            socket_.bind(asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port), ec);
        taken_ = !ec;
    }
    bool Taken() const { return taken_; }

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    bool taken_ = false;
};

// Without a server the game can report nothing: when the game ends, the launcher's watch of the game's
// process hands back and ends the launcher.
TEST_F(LauncherRunTest, WhenTheServerCannotListenTheGamesEndEndsTheLauncher)
{
    const PortTaken port(66);
    ASSERT_TRUE(port.Taken());
    UseScenario("install");
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", "exit");
    StartLauncher();
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(kWholeRunMs, &exitCode)) << "the launcher stayed after the game's end";
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
    const std::vector<std::string> record = GameRecord();
    EXPECT_NE(std::find(record.begin(), record.end(), "not connected to ws://127.0.0.1:66/vemo/Palvo"), record.end());
    EXPECT_TRUE(LauncherSaid("the game has ended and its server never listened", 0));
}

// A game that hands over to a process it starts, which draws the game's window, and ends before that
// process connects: the launcher stays, the pay window is owned by the new process's window, and the
// new process's exit ends the launcher.
TEST_F(LauncherRunTest, AGameThatHandsOverToAChildKeepsTheLauncherAndOwnsThePayWindow)
{
    UseScenario("install");
    const SharedEvent connect(L"VEMO_TEST_GAME_CONNECT_EVENT", L"game_connect");
    const std::string payPage = Environment("VEMO_TEST_PUBLISHER_URL") + "/pay/order?id=31";
    char eventName[256] = {};
    GetEnvironmentVariableA("VEMO_TEST_GAME_CONNECT_EVENT", eventName, sizeof eventName);
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT",
                            ("handover;await " + std::string(eventName) + ";pay " + payPage + ";exit").c_str());
    StartLauncher();

    // The first process has ended with nothing connected, and the launcher found the child's window.
    ASSERT_TRUE(LauncherSaid("the game's first process has ended", kWholeRunMs));
    bool found = false;
    const auto launcherEnded = [&] { return WaitForSingleObject(launcher_->Process(), 0) == WAIT_OBJECT_0; };
    PollUntil([&] { return (found = LauncherSaid("the game's window is found", 0)) || launcherEnded(); }, 30000);
    ASSERT_FALSE(launcherEnded()) << "the first process's end ended the launcher";
    ASSERT_TRUE(found) << "the child's window was not taken";
    SetEvent(connect.Handle());

    HWND pay = nullptr;
    ASSERT_NO_FATAL_FAILURE(ExpectPayWindowOverTheGame(pay));
    ClosePayWindowAndExpectHandBack(pay);
    const std::vector<std::string> record = GameRecord();
    EXPECT_NE(std::find(record.begin(), record.end(), "handed over"), record.end());
    EXPECT_NE(std::find(record.begin(), record.end(), "sent {\"cmd\":\"game_exit\"}"), record.end());
}

struct EarlyEndCase {
    const char* name;
    const char* script;
};

class LauncherEarlyEndTest : public LauncherRunTest, public ::testing::WithParamInterface<EarlyEndCase> {};

// The game, and every process it handed over to, ends before connecting to the launcher's listening
// server: nothing can report the game's end any more, so the launcher hands back and ends at once,
// letting go of its single-instance mutex and port 66.
TEST_P(LauncherEarlyEndTest, TheLauncherHandsBackSoonAfterTheGameEnds)
{
    UseScenario("install");
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", GetParam().script);
    StartLauncher();
    std::vector<std::string> record;
    ASSERT_TRUE(PollUntil(
        [&] {
            record = GameRecord();
            return std::find(record.begin(), record.end(), "quit") != record.end();
        },
        kWholeRunMs))
        << "the game never ended; its record: " << Joined(record);
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(15000, &exitCode)) << "the launcher stayed 15 s after the game had ended; it wrote: "
                                                   << Joined(listener_.LinesOf(launcher_->Id()));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
    EXPECT_TRUE(LauncherSaid("the game and the processes it started have ended with no connection open", 0));
    record = GameRecord();
    EXPECT_EQ(std::find(record.begin(), record.end(), "connected"), record.end()) << Joined(record);
}

INSTANTIATE_TEST_SUITE_P(Games, LauncherEarlyEndTest,
                         ::testing::Values(EarlyEndCase{"TheGameItself", "quit"},
                                           EarlyEndCase{"AProcessTheGameHandedOverTo", "handover;quit"},
                                           EarlyEndCase{"TwoHandOversDown", "handover;handover;quit"}),
                         CaseName());

struct WindowChangeCase {
    const char* name;
    const char* step;    // what the game does to its window once the launcher has found it
    const char* record;  // the game's line for it
};

class LauncherGameWindowTest : public LauncherRunTest, public ::testing::WithParamInterface<WindowChangeCase> {};

// The window the launcher found goes and another takes its place, in the same process or in one the
// game hands over to: the pay window is owned by the game's window of the moment.
TEST_P(LauncherGameWindowTest, ThePayWindowIsOwnedByTheWindowInPlace)
{
    UseScenario("install");
    const SharedEvent found(L"VEMO_TEST_GAME_FOUND_EVENT", L"game_found");
    const std::string payPage = Environment("VEMO_TEST_PUBLISHER_URL") + "/pay/order?id=53";
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT",
                            ("await " + found.Name() + ";" + GetParam().step + ";pay " + payPage + ";exit").c_str());
    StartLauncher();
    ASSERT_TRUE(LauncherSaid("the game's window is found", kWholeRunMs));
    const HWND first = FindWindowW(L"VemoStandInGame", L"Vemoland");
    ASSERT_NE(first, nullptr);
    SetEvent(found.Handle());

    HWND pay = nullptr;
    ASSERT_NO_FATAL_FAILURE(ExpectPayWindowOverTheGame(pay));
    EXPECT_FALSE(IsWindow(first)) << "the game's first window is still there";
    ClosePayWindowAndExpectHandBack(pay);
    const std::vector<std::string> record = GameRecord();
    EXPECT_NE(std::find(record.begin(), record.end(), GetParam().record), record.end()) << Joined(record);
}

INSTANTIATE_TEST_SUITE_P(Changes, LauncherGameWindowTest,
                         ::testing::Values(WindowChangeCase{"TheGameReplacesItsWindow", "replace", "window replaced"},
                                           WindowChangeCase{"TheGameHandsOverAfterShowingItsWindow", "handover",
                                                            "handed over"}),
                         CaseName());

struct CloseCase {
    const char* name;
    const char* scenario;
    const char* lineBeforeClose;  // the launcher has reached the moment to close it in
    bool partialArchive;          // a download was under way and its file stays for the next run
};

class LauncherCloseTest : public LauncherRunTest, public ::testing::WithParamInterface<CloseCase> {};

// The player closes the splash window with its close button: the launcher hands back and ends with 0.
TEST_P(LauncherCloseTest, TheCloseButtonHandsBackAndEndsWithZero)
{
    UseScenario(GetParam().scenario);
    StartLauncher();
    ASSERT_TRUE(LauncherSaid(GetParam().lineBeforeClose, 60000));
    const fs::path archive = launcherFolder_.Join(L"vemo.cache");
    if (GetParam().partialArchive) {
        // The transfer after the size probe, which the publisher leaves half done.
        std::string requests;
        ASSERT_TRUE(PollUntil(
            [&] { return (requests = Publisher("/control/requests")).find("\"holding\": true") != std::string::npos; },
            30000))
            << "the publisher held no transfer within 30 s; its requests: " << requests;
    }
    const HWND window = FindWindowW(L"BrisquetLauncherQz", L"Vemoland启动器");
    ASSERT_NE(window, nullptr) << "the launcher's window is gone";
    ClickAt(window, 924, 74);  // the middle of "closebtn"
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher_->Wait(30000, &exitCode))
        << "the launcher did not end within 30 s of the close button's click; it wrote: "
        << Joined(listener_.LinesOf(launcher_->Id()));
    EXPECT_EQ(exitCode, 0u);
    ExpectHandBack();
    EXPECT_TRUE(GameRecord().empty());
    EXPECT_FALSE(fs::exists(launcherFolder_.Join(L"vemo\\Game.exe")));
    EXPECT_EQ(fs::exists(archive), GetParam().partialArchive);
    if (GetParam().partialArchive) {
        // What came before the close is on disk, as the start of the package, for the next run to resume.
        const std::string package = ReadWhole(FromUnixPath(Environment("VEMO_PUBLISHER_FILES")) + L"\\vemo.7z");
        const std::string kept = ReadWhole(archive);
        EXPECT_GT(kept.size(), 0u);
        EXPECT_LE(kept.size(), package.size() / 2);
        EXPECT_TRUE(package.compare(0, kept.size(), kept) == 0);
    }
    ExpectNoTokenLeft();
}

INSTANTIATE_TEST_SUITE_P(Moments, LauncherCloseTest,
                         ::testing::Values(CloseCase{"DuringTheDownload", "install-held", "OnDownloadStart", true},
                                           CloseCase{"AtRestAfterAFailedRequest", "failure", "package unavailable",
                                                     false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

struct NoticeCase {
    const char* name;
    const char* scenario;
    const wchar_t* label;
};

class LauncherNoticeTest : public LauncherRunTest, public ::testing::WithParamInterface<NoticeCase> {};

// A package request that fails leaves the player a text on the label: the publisher's own in the
// words it sent, else a fixed one, never the reader's exception text, and whole in any code page.
TEST_P(LauncherNoticeTest, TheLabelSaysWhyTheGameCannotBeHad)
{
    ASSERT_NE(GetACP(), 936u) << "in the Chinese code page a round trip through it would go unseen";
    PlaceLauncher(L"launcher_progress_probe.exe");
    UseScenario(GetParam().scenario);
    StartLauncher();
    // The probe writes the label's text in UTF-8, at the end of a line.
    const std::string expected = "|" + WideToUtf8(GetParam().label) + "\n";
    std::string record;
    EXPECT_TRUE(PollUntil(
        [&] {
            record = launcherFolder_.Read(L"progress.txt");
            return record.find(expected) != std::string::npos;
        },
        60000))
        << "waited for a label line ending in " << expected << "; the label's lines were:\n"
        << record;
    const HWND window = FindWindowW(L"BrisquetLauncherQz", L"Vemoland启动器");
    ASSERT_NE(window, nullptr);
    ClickAt(window, 924, 74);  // the middle of "closebtn"
    ASSERT_TRUE(launcher_->Wait(30000, nullptr));
    ExpectNoTokenLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LauncherNoticeTest,
    ::testing::Values(NoticeCase{"ThePublishersText", "failure-chinese", L"游戏维护中，请稍后再试"},
                      NoticeCase{"NoAnswer", "hang-up", L"请求后端服务失败。"},
                      NoticeCase{"AnAnswerTheReaderRefuses", "string-code", L"解析服务器返回结果错误。"}),
    CaseName());

}  // namespace
