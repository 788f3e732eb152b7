// startup_probe PROGRAM [ARGUMENTS...]
// Starts PROGRAM in its own folder and prints, on one line: the seconds until the top-level window that
// stays became visible (window_seconds; a window shown while the program sets up and hidden again does
// not count) and until any first did (first_seconds), that window's class, and the working set once
// it has come to rest with its window showing (no longer changing by more than a little over a second;
// state=rest). Then closes it. A program that ends first (state=ended) or is still changing 20 s after
// its first window (state=busy) is reported with its last working set.
#include "CommandLineQuote.h"
#include "OwnedHandle.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const DWORD kPollMs = 2;
const DWORD kSampleMs = 200;
const size_t kRestSamples = 6;        // the last 1.2 s
const SIZE_T kRestBand = 512 * 1024;  // bytes the working set may still move at rest
const auto kWindowLimit = std::chrono::seconds(60);
const auto kRestLimit = std::chrono::seconds(20);

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != wanted->processId || !IsWindowVisible(window))
        return TRUE;
    wanted->found = window;
    return FALSE;
}

HWND VisibleWindowOf(DWORD processId)
{
    WindowSearch search{processId, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

SIZE_T WorkingSet(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

bool Ended(HANDLE process, DWORD waitMs)
{
    return WaitForSingleObject(process, waitMs) == WAIT_OBJECT_0;
}

enum class Rest { Reached, Ended, Busy };

const char* RestName(Rest rest)
{
    return rest == Rest::Reached ? "rest" : rest == Rest::Ended ? "ended" : "busy";
}

// What one start showed: when a window first became visible, when the window that was still visible at
// the end became so (a window can show while its program sets up, hide, and show again when ready),
// and the working set at the end.
struct Watch {
    double firstSeconds = -1;
    double staysSeconds = -1;
    HWND window = nullptr;   // visible at the end; none when it hid or closed
    std::string shownClass;  // the class of the window that stays, taken while it shows
    SIZE_T workingSet = 0;
    Rest rest = Rest::Busy;
};

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Watches until the working set has stopped changing while a window shows, the program ends or the
// time is up.
Watch WatchStart(HANDLE process, DWORD processId, Clock::time_point start)
{
    Watch watch;
    std::deque<SIZE_T> samples;
    auto limit = start + kWindowLimit;
    auto nextSample = start;
    while (Clock::now() < limit) {
        const HWND visible = VisibleWindowOf(processId);
        if (visible && !watch.window) {
            watch.staysSeconds = SecondsSince(start);
            char name[128] = "";
            GetClassNameA(visible, name, sizeof name);
            watch.shownClass = name[0] ? name : "unnamed";
            if (watch.firstSeconds < 0) {
                watch.firstSeconds = watch.staysSeconds;
                limit = Clock::now() + kRestLimit;
            }
            samples.clear();
        }
        watch.window = visible;
        if (Clock::now() >= nextSample) {
            nextSample = Clock::now() + std::chrono::milliseconds(kSampleMs);
            if (const SIZE_T now = WorkingSet(process))
                watch.workingSet = now;
            if (visible) {
                samples.push_back(watch.workingSet);
                if (samples.size() > kRestSamples)
                    samples.pop_front();
                const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
                if (samples.size() == kRestSamples && *high - *low <= kRestBand) {
                    watch.rest = Rest::Reached;
                    return watch;
                }
            }
        }
        if (Ended(process, kPollMs)) {
            watch.rest = Rest::Ended;
            return watch;
        }
    }
    return watch;
}

void Close(HANDLE process, HWND window)
{
    if (window && IsWindow(window))
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (!Ended(process, window ? 5000 : 0)) {
        TerminateProcess(process, 1);
        Ended(process, 5000);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    std::wstring program = argv[1];
    std::wstring commandLine = QuoteCommandLineArgument(program);
    for (int i = 2; i < argc; ++i)
        commandLine += L" " + QuoteCommandLineArgument(argv[i]);
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const auto start = Clock::now();
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        std::fprintf(stderr, "startup_probe: %ls cannot be started (error %lu)\n", program.c_str(), GetLastError());
        return 1;
    }
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);

    const Watch watch = WatchStart(process.get(), started.dwProcessId, start);
    if (watch.firstSeconds < 0) {
        std::fprintf(stderr, "startup_probe: %ls showed no window\n", program.c_str());
        Close(process.get(), nullptr);
        return 1;
    }
    std::printf("window_seconds=%.3f first_seconds=%.3f working_set=%llu state=%s window_class=%s\n",
                watch.staysSeconds, watch.firstSeconds, static_cast<unsigned long long>(watch.workingSet),
                RestName(watch.rest), watch.shownClass.c_str());
    Close(process.get(), watch.window);
    return 0;
}
