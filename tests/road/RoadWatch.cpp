// The road driver's eyes inside the Wine session: it sees processes and windows that the programs
// start for one another, which the driver on the Linux side cannot.
//
//   road_watch processes FOLDER NAME...
//     Prints one line per event, as it happens, until its standard input ends:
//       start PID NAME ARGS      a process of one of those program names, started from FOLDER or a folder
//                                in it, was seen; ARGS is a JSON array of its arguments (the program name
//                                left out), every token masked, or null when it ended before they could
//                                be read
//       exit PID NAME CODE       it ended with that exit code
//       unread PID NAME          a process of such a name ended before its program file could be read:
//                                whose it was is not known
//     Then it ends every watched process still running, printing "left PID NAME" for each, and "done".
//     Processes of those names started from elsewhere (other tests in the same Wine session) are neither
//     reported nor ended.
//   road_watch window CAPTION [CLASS]
//     Waits for a visible top-level window with exactly that caption (and window class), prints
//     "window LEFT TOP WIDTH HEIGHT"; on its input then, the line "where" prints the window's place
//     again in the same form (it may have moved since), and "close" closes the window through the
//     system close and prints "closed" once it is gone. It ends when its input ends (having found the
//     window or not), printing "ended", or once it has closed the window.
// The last line ("done", "closed", "ended") tells the reader that nothing follows: the output pipe may
// stay open after the program, held by a process of the Wine session that inherited it.
//
// Exit codes: 0 done, 2 wrong usage, 3 could not watch.
#include "CommandLineArguments.h"
#include "TextConvert.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// How often the process list is looked at: a program under Wine lives far longer than this.
const DWORD kPollMs = 10;

std::string JsonText(const std::string& text)
{
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// A "--token=" argument loses its whole value; elsewhere (the game's one argument string) each
// "token=" value up to the next comma does.
std::wstring Masked(std::wstring argument)
{
    const std::wstring option = L"--token=";
    if (argument.compare(0, option.size(), option) == 0)
        return option + L"(masked)";
    const std::wstring key = L"token=";
    for (std::wstring::size_type at = argument.find(key); at != std::wstring::npos;
         at = argument.find(key, at + key.size())) {
        const std::wstring::size_type start = at + key.size();
        const std::wstring::size_type end = argument.find(L',', start);
        argument.replace(start, (end == std::wstring::npos ? argument.size() : end) - start, L"(masked)");
    }
    return argument;
}

// A process's program file and command line, as its process parameters hold them.
struct StartText {
    std::wstring image;
    std::wstring commandLine;
};

std::wstring ReadText(HANDLE process, const UNICODE_STRING& text)
{
    std::wstring read(text.Length / sizeof(wchar_t), L'\0');
    if (read.empty() || !ReadProcessMemory(process, text.Buffer, &read[0], text.Length, nullptr))
        return {};
    return read;
}

// Read from the process parameters; false when they cannot be read, or before the new process has set
// them up.
bool ReadStartText(HANDLE process, StartText* start)
{
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
        !basic.PebBaseAddress)
        return false;
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) || !peb.ProcessParameters ||
        !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr))
        return false;
    start->image = ReadText(process, parameters.ImagePathName);
    start->commandLine = ReadText(process, parameters.CommandLine);
    return !start->image.empty() && !start->commandLine.empty();
}

std::string ArgumentsJson(const std::wstring& commandLine)
{
    std::string json = "[";
    std::vector<std::wstring> split;
    if (!commandLine.empty())
        SplitCommandLine(commandLine.c_str(), split);
    for (size_t i = 1; i < split.size(); ++i)
        json += (i > 1 ? "," : "") + JsonText(WideToUtf8(Masked(split[i])));
    return json + "]";
}

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Where a process of a watched name stands. Its handle stays open until the watch ends, so that its
// process id is not given to a later process while the watch still knows it.
enum class State {
    Unread,    // its program file and arguments are not read yet: a new process sets them up a moment after it shows
    Running,   // a process of the road: its "start" line is out
    Ended,     // its "exit" line is out
    Elsewhere  // started from outside the folder, or ended unread: never reported again
};

struct Watched {
    HANDLE process;
    std::wstring name;
    State state;
};

// Set once the standard input has ended: the driver is done with the road.
HANDLE g_inputEnded = nullptr;

DWORD WINAPI ReadUntilEnd(void*)
{
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {}
    SetEvent(g_inputEnded);
    return 0;
}

// Paths compared as Wine gives them: lower case, backslashes.
std::wstring PathKey(const std::wstring& path)
{
    std::wstring key = Lower(path);
    std::replace(key.begin(), key.end(), L'/', L'\\');
    return key;
}

// Whether the program file lies in the folder or a folder in it (`folderKey` is the folder's PathKey
// with a backslash at its end).
bool InFolder(const std::wstring& image, const std::wstring& folderKey)
{
    return PathKey(image).compare(0, folderKey.size(), folderKey) == 0;
}

void LookForNew(const std::vector<std::wstring>& names, std::map<DWORD, Watched>* watched)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const std::wstring name = Lower(entry.szExeFile);
        if (watched->count(entry.th32ProcessID) || std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE |
                                               PROCESS_QUERY_INFORMATION | PROCESS_VM_READ,
                                           FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        (*watched)[entry.th32ProcessID] = Watched{process, entry.szExeFile, State::Unread};
    }
    CloseHandle(snapshot);
}

// The program file of a process, which this Wine still gives once the process has ended (its command
// line it does not).
bool ReadImage(HANDLE process, std::wstring* image)
{
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, path, &size))
        return false;
    image->assign(path, size);
    return true;
}

// A process that ended before its arguments could be read: one of the folder is reported with "null"
// arguments (the driver takes them from its own record of the process's start), its exit follows.
void AnnounceEnded(DWORD pid, const std::wstring& folderKey, Watched* process)
{
    std::wstring image;
    if (!ReadImage(process->process, &image)) {
        process->state = State::Elsewhere;
        Say("unread " + std::to_string(pid) + " " + WideToUtf8(process->name));
        return;
    }
    if (!InFolder(image, folderKey)) {
        process->state = State::Elsewhere;
        return;
    }
    process->state = State::Running;
    Say("start " + std::to_string(pid) + " " + WideToUtf8(process->name) + " null");
}

// Says "start" for each process of the folder whose arguments can be read now, and "unread" for one
// that ended before they could be.
void Announce(const std::wstring& folderKey, std::map<DWORD, Watched>* watched)
{
    for (auto& [pid, process] : *watched) {
        if (process.state != State::Unread)
            continue;
        const bool ended = WaitForSingleObject(process.process, 0) == WAIT_OBJECT_0;
        StartText start;
        if (!ReadStartText(process.process, &start)) {
            if (ended)
                AnnounceEnded(pid, folderKey, &process);
            continue;
        }
        if (!InFolder(start.image, folderKey)) {
            process.state = State::Elsewhere;
            continue;
        }
        process.state = State::Running;
        Say("start " + std::to_string(pid) + " " + WideToUtf8(process.name) + " " + ArgumentsJson(start.commandLine));
    }
}

void ReportEnded(std::map<DWORD, Watched>* watched)
{
    for (auto& [pid, process] : *watched) {
        if (process.state != State::Running || WaitForSingleObject(process.process, 0) != WAIT_OBJECT_0)
            continue;
        DWORD code = 0;
        GetExitCodeProcess(process.process, &code);
        Say("exit " + std::to_string(pid) + " " + WideToUtf8(process.name) + " " + std::to_string(code));
        process.state = State::Ended;
    }
}

int WatchProcesses(const std::wstring& folder, const std::vector<std::wstring>& names)
{
    g_inputEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_inputEnded || !CreateThread(nullptr, 0, ReadUntilEnd, nullptr, 0, nullptr))
        return 3;
    std::wstring folderKey = PathKey(folder);
    if (folderKey.empty() || folderKey.back() != L'\\')
        folderKey += L'\\';
    std::map<DWORD, Watched> watched;
    Say("watching");
    do {
        LookForNew(names, &watched);
        Announce(folderKey, &watched);
        ReportEnded(&watched);
    } while (WaitForSingleObject(g_inputEnded, kPollMs) == WAIT_TIMEOUT);
    LookForNew(names, &watched);
    Announce(folderKey, &watched);
    ReportEnded(&watched);
    for (auto& [pid, process] : watched) {
        if (process.state == State::Running) {
            Say("left " + std::to_string(pid) + " " + WideToUtf8(process.name));
            TerminateProcess(process.process, 1);
            WaitForSingleObject(process.process, 5000);
        }
        CloseHandle(process.process);
    }
    Say("done");
    return 0;
}

struct WindowWanted {
    std::wstring caption;
    std::wstring windowClass;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    auto* wanted = reinterpret_cast<WindowWanted*>(lParam);
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (!IsWindowVisible(window) || wanted->caption != text)
        return TRUE;
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    if (!wanted->windowClass.empty() && wanted->windowClass != className)
        return TRUE;
    wanted->found = window;
    return FALSE;
}

// Set when the driver asks for the window to be closed.
HANDLE g_closeAsked = nullptr;
// The window once found.
std::atomic<HWND> g_window{nullptr};

void SayPlace(HWND window)
{
    RECT box{};
    GetWindowRect(window, &box);
    Say("window " + std::to_string(box.left) + " " + std::to_string(box.top) + " " +
        std::to_string(box.right - box.left) + " " + std::to_string(box.bottom - box.top));
}

DWORD WINAPI ReadCommands(void*)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "close")
            SetEvent(g_closeAsked);
        if (line == "where" && g_window)
            SayPlace(g_window);
    }
    SetEvent(g_inputEnded);
    return 0;
}

int WatchWindow(WindowWanted wanted)
{
    g_inputEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_closeAsked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_inputEnded || !g_closeAsked || !CreateThread(nullptr, 0, ReadCommands, nullptr, 0, nullptr))
        return 3;
    // Looks until the window shows or the driver gives up on it.
    while (EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&wanted)), !wanted.found)
        if (WaitForSingleObject(g_inputEnded, kPollMs) == WAIT_OBJECT_0) {
            Say("ended");
            return 0;
        }
    g_window = wanted.found;
    SayPlace(wanted.found);
    const HANDLE either[] = {g_closeAsked, g_inputEnded};
    if (WaitForMultipleObjects(2, either, FALSE, INFINITE) != WAIT_OBJECT_0) {
        Say("ended");
        return 0;
    }
    PostMessageW(wanted.found, WM_CLOSE, 0, 0);
    while (IsWindow(wanted.found))
        Sleep(kPollMs);
    Say("closed");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"processes" && argc > 3) {
        std::vector<std::wstring> names;
        for (int i = 3; i < argc; ++i)
            names.push_back(Lower(argv[i]));
        return WatchProcesses(argv[2], names);
    }
    if (mode == L"window" && (argc == 3 || argc == 4))
        return WatchWindow(WindowWanted{argv[2], argc == 4 ? argv[3] : L""});
    std::fprintf(stderr, "usage: road_watch processes FOLDER NAME... | road_watch window CAPTION [CLASS]\n");
    return 2;
}
