#include "ProcessControl.h"
#include "ProcessWatch.h"
#include "TextConvert.h"

#include "ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The idle stand-in, copied into a scratch folder under `name` and started from there.
class RunningCopy {
public:
    RunningCopy(const ScratchFolder& folder, const std::wstring& name)
    {
        // If the variable is unset, the source is empty, the copy fails and process_ stays zeroed,
        // so Started reports false.
        const char* standIn = std::getenv("VEMO_TEST_STAND_IN_IDLE");
        const std::wstring source = standIn ? AnsiToWide(standIn) : std::wstring();
        const std::wstring path = folder.Join(name);
        if (!CopyFileW(source.c_str(), path.c_str(), FALSE))
            return;
        // CreateProcessW may write into its command-line buffer, so it gets a mutable string
        // rather than a literal.
        std::wstring commandLine = L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.Path().c_str(),
                            &startup, &process_))
            process_ = PROCESS_INFORMATION{};
    }
    ~RunningCopy()
    {
        if (!process_.hProcess)
            return;
        TerminateProcess(process_.hProcess, 9);
        // The wait lets the process end before the scratch folder, declared earlier and so
        // destroyed later, goes with the copied program in it.
        WaitForSingleObject(process_.hProcess, 30000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    int Id() const { return static_cast<int>(process_.dwProcessId); }
    // The exit code once the process has ended within `milliseconds`, else STILL_ACTIVE.
    DWORD ExitCodeWithin(DWORD milliseconds) const
    {
        if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        // If GetExitCodeProcess fails, the result stays STILL_ACTIVE, the same as a timeout.
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
};

struct ManualEvent {
    // Manual reset, created unset: IsSet only polls with a zero timeout and does not clear the
    // event.
    ManualEvent() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~ManualEvent() { CloseHandle(handle); }
    bool IsSet() const { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }
    HANDLE handle;
};

}  // namespace

TEST(ProcessWatchTest, FindsOnlyTheExactNameOfARunningProgram)
{
    ScratchFolder folder;
    RunningCopy copy(folder, L"vemo_watch_probe.exe");
    ASSERT_TRUE(copy.Started());
    EXPECT_EQ(copy.Id(), GetProcessIdByName(L"vemo_watch_probe.exe"));
    // The match is exact: a name that differs in case, lacks the extension or is empty finds
    // nothing (-1).
    EXPECT_EQ(-1, GetProcessIdByName(L"VEMO_WATCH_PROBE.EXE"));
    EXPECT_EQ(-1, GetProcessIdByName(L"vemo_watch_probe"));
    EXPECT_EQ(-1, GetProcessIdByName(L""));
}

TEST(ProcessWatchTest, WithNothingRunningTheEventIsSetWithoutAPause)
{
    // Precondition: no launcher may be running, or the watch would stop it instead.
    ASSERT_EQ(-1, GetProcessIdByName(L"vemoqz.exe"));
    ManualEvent started;
    const auto begin = std::chrono::steady_clock::now();
    RunProcessWatch(started.handle);
    EXPECT_TRUE(started.IsSet());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
}

TEST(ProcessWatchTest, StopsARunningLauncherThenSetsTheEvent)
{
    ScratchFolder folder;
    RunningCopy launcher(folder, L"vemoqz.exe");
    ASSERT_TRUE(launcher.Started());
    ASSERT_TRUE(GeneralProcessExist());
    ManualEvent started;
    RunProcessWatch(started.handle);
    // Exit code 0 tells a stop by the watch apart from the destructor's own TerminateProcess code.
    EXPECT_EQ(0u, launcher.ExitCodeWithin(10000));
    EXPECT_TRUE(started.IsSet());
    EXPECT_FALSE(GeneralProcessExist());
}

namespace {

FILETIME Now()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return now;
}

FILETIME HourBeforeNow()
{
    ULARGE_INTEGER time{};
    const FILETIME now = Now();
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    // 3600 seconds times 10,000,000 units per second gives 36,000,000,000.
    time.QuadPart -= 36000000000ULL;  // an hour in 100-nanosecond units
    return FILETIME{time.LowPart, time.HighPart};
}

}  // namespace

// A number the look found may belong to another program by the time it is stopped: only the program
// found, running at the look, is stopped.
TEST(ProcessWatchTest, StopsOnlyTheProgramTheLookFound)
{
    ScratchFolder folder;
    RunningCopy other(folder, L"vemo_other_program.exe");
    RunningCopy launcher(folder, L"vemoqz.exe");
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(launcher.Started());

    EXPECT_TRUE(KillProcess(other.Id(), L"vemoqz.exe", Now())) << "another program's name";
    // A look time an hour before now makes the launcher's start come after the look, so it is not
    // the program found and is left running.
    EXPECT_TRUE(KillProcess(launcher.Id(), L"vemoqz.exe", HourBeforeNow())) << "started after the look";
    // Stopped, it would have ended within this time; left alone, it runs on.
    EXPECT_EQ(STILL_ACTIVE, other.ExitCodeWithin(1000));
    EXPECT_EQ(STILL_ACTIVE, launcher.ExitCodeWithin(1000));

    EXPECT_TRUE(KillProcess(launcher.Id(), L"vemoqz.exe", Now()));
    EXPECT_EQ(0u, launcher.ExitCodeWithin(10000));
}

TEST(ProcessWatchTest, TheTaskkillFallbackStopsOnlyThePlayersSession)
{
    // /f forces the stop and the SESSION filter limits it to session 3; both the program path and
    // the image name are quoted.
    EXPECT_EQ(TaskkillCommandLine(L"C:\\windows\\system32\\taskkill.exe", L"vemoqz.exe", 3),
              L"\"C:\\windows\\system32\\taskkill.exe\" /f /fi \"SESSION eq 3\" /im \"vemoqz.exe\"");
}
