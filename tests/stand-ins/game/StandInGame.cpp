// The stand-in game: records the command line it was started with, shows a window captioned
// "Vemoland", connects to the launcher's WebSocket named by "web_socket=" and follows its script.
// Everything it does goes as one line each to the record file (VEMO_GAME_RECORD, else
// game_record.txt beside the program): "args <command line>", "connected", "sent <frame>",
// "window disabled", "window enabled", "waited MS", "closed", "connection ended", "handed over",
// "awaited NAME", "window replaced", "quit".
#include "GameScript.h"
#include "GameSocketClient.h"

#include "TextConvert.h"
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

namespace {

std::mutex g_recordLock;
std::string g_recordPath;
// The game's window now; a script may replace it or end it with a hand-over.
std::atomic<HWND> g_window{nullptr};
// Sent to the window by the script's thread; the window's thread acts on them.
const UINT kReplaceWindow = WM_APP + 1;
const UINT kHandOverWindow = WM_APP + 2;  // lParam: the rest of the script, a std::string

void Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_recordLock);
    std::ofstream(g_recordPath, std::ios::app | std::ios::binary) << line << "\n";
}

std::string RecordPath()
{
    char buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("VEMO_GAME_RECORD", buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return std::string(buffer, length);
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string folder(buffer);
    return folder.substr(0, folder.rfind('\\')) + "\\game_record.txt";
}

// The value of "web_socket=" up to the next comma.
std::string SocketAddress(const std::string& commandLine)
{
    const std::string key = "web_socket=";
    const std::string::size_type start = commandLine.find(key);
    if (start == std::string::npos)
        return {};
    const std::string::size_type end = commandLine.find(',', start);
    return commandLine.substr(start + key.size(),
                              end == std::string::npos ? std::string::npos : end - start - key.size());
}

const DWORD kLongestAwaitMs = 120000;

// Starts a copy of this program with the same command line, whose script is `script`.
bool HandOver(const std::string& script)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = GetCommandLineW();
    SetEnvironmentVariableA("VEMO_GAME_SCRIPT", script.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

void Play(const std::string& address)
{
    std::vector<GameStep> steps = LoadGameScript();
    while (!steps.empty() &&
           (steps.front().verb == "await" || steps.front().verb == "handover" || steps.front().verb == "quit")) {
        if (steps.front().verb == "quit") {
            Record("quit");
            PostMessageW(g_window, WM_CLOSE, 0, 0);
            return;
        }
        if (steps.front().verb == "handover") {
            const std::string rest = JoinSteps(steps.begin() + 1, steps.end());
            SendMessageW(g_window, kHandOverWindow, 0, reinterpret_cast<LPARAM>(&rest));
            return;
        }
        const HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, steps.front().argument.c_str());
        const bool set = event && WaitForSingleObject(event, kLongestAwaitMs) == WAIT_OBJECT_0;
        if (event)
            CloseHandle(event);
        Record((set ? "awaited " : "not awaited ") + steps.front().argument);
        steps.erase(steps.begin());
    }
    GameSocketClient client;
    if (!client.Connect(address)) {
        Record("not connected to " + address);
        PostMessageW(g_window, WM_CLOSE, 0, 0);
        return;
    }
    Record("connected");
    for (const GameStep& step : steps) {
        if (step.verb == "crash") {
            Record("crash");
            TerminateProcess(GetCurrentProcess(), 3);
        }
        if (step.verb == "wait") {
            Sleep(static_cast<DWORD>(std::strtoul(step.argument.c_str(), nullptr, 10)));
            Record("waited " + step.argument);
            continue;
        }
        if (step.verb == "replace") {
            Record(SendMessageW(g_window, kReplaceWindow, 0, 0) ? "window replaced" : "window not replaced");
            continue;
        }
        if (step.verb == "close") {
            Record(client.Close() ? "closed" : "close failed");
            continue;
        }
        const std::string frame = FrameOf(step);
        Record((client.SendText(frame) ? "sent " : "not sent ") + frame);
    }
    client.WaitClosed(std::chrono::hours(24));
    Record("connection ended");
    PostMessageW(g_window, WM_CLOSE, 0, 0);
}

HWND CreateGameWindow()
{
    return CreateWindowW(L"VemoStandInGame", L"Vemoland", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A new window in place of `window`, which goes; the game runs on.
LRESULT ReplaceWindow(HWND window)
{
    const HWND replacement = CreateGameWindow();
    if (!replacement)
        return FALSE;
    g_window = replacement;
    DestroyWindow(window);
    return TRUE;
}

// The window goes first, then the copy starts: the launcher never sees both at once.
void HandOverWindow(HWND window, const std::string& rest)
{
    g_window = nullptr;
    DestroyWindow(window);
    Record(HandOver(rest) ? "handed over" : "not handed over");
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENABLE)
        Record(wParam ? "window enabled" : "window disabled");
    if (message == kReplaceWindow)
        return ReplaceWindow(window);
    if (message == kHandOverWindow)
        HandOverWindow(window, *reinterpret_cast<const std::string*>(lParam));
    // The game ends with its window, not with one it has replaced.
    if (message == WM_DESTROY && (g_window == nullptr || g_window == window))
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    g_recordPath = RecordPath();
    const std::string commandLine = WideToUtf8(GetCommandLineW());
    Record("args " + commandLine);
    const std::vector<GameStep> script = LoadGameScript();
    if (!script.empty() && script.front().verb == "handover") {
        Record(HandOver(JoinSteps(script.begin() + 1, script.end())) ? "handed over" : "not handed over");
        return 0;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"VemoStandInGame";
    RegisterClassW(&windowClass);
    g_window = CreateGameWindow();
    std::thread(Play, SocketAddress(commandLine)).detach();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
