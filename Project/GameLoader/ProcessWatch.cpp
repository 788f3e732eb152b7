/*
 * Keeps the listed launcher programs from running before the loader goes on. RunProcessWatch
 * repeats a pass of GeneralProcessExist and KillGeneralProcess, one second apart, until no listed
 * program is found or 30 passes have run, then sets the start event. Each kill reads the system
 * time before it looks up the id, so KillProcess can tell the program it found from a later one
 * given the same number. When KillProcess fails, the system folder's taskkill is started for the
 * name in the player's session and is not waited for.
 */
#include "ProcessWatch.h"

#include "Logger.h"
#include "OwnedHandle.h"
#include "ProcessControl.h"

#include <chrono>
#include <thread>

namespace {

// The upper bound of passes. With the one-second pause this gives about 30 seconds, after which
// the start event is set anyway.
const int kMaxPasses = 30;

// The system's own taskkill, never one found on the search path, for the player's session only.
bool StartTaskkill(const std::wstring& name)
{
    wchar_t system[MAX_PATH] = {};
    // GetSystemDirectoryW returns 0 on failure and the size it needs when the buffer is too small,
    // so both results are rejected before the length is used.
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    DWORD session = 0;
    if (length == 0 || length >= MAX_PATH || !ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return false;
    const std::wstring program = std::wstring(system, length) + L"\\taskkill.exe";
    std::wstring commandLine = TaskkillCommandLine(program, name, session);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &started))
        return false;
    // This only closes the handles of the started taskkill, which is never waited for. True
    // therefore means started, not that anything has ended.
    const OwnedHandle thread(started.hThread), process(started.hProcess);
    return true;
}

// A full second of the steady clock, however often the sleep is woken early.
void PauseOneSecond()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // sleep_until may return before the deadline, so the loop sleeps again until the steady clock
    // has really passed it.
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_until(until);
}

}  // namespace

// The name and the filter are quoted so that each stays one argument.
std::wstring TaskkillCommandLine(const std::wstring& program, const std::wstring& name, DWORD session)
{
    // For example, a program "C:\Windows\system32\taskkill.exe", the name "vemoqz.exe" and session
    // 1 give "\"C:\Windows\system32\taskkill.exe\" /f /fi \"SESSION eq 1\" /im \"vemoqz.exe\"".
    return L"\"" + program + L"\" /f /fi \"SESSION eq " + std::to_wstring(session) + L"\" /im \"" + name + L"\"";
}

const std::vector<std::wstring>& GeneralProcessList()
{
    // This is built on the first call and lives as long as the process, so the reference returned
    // stays valid.
    static const std::vector<std::wstring> names{L"vemoqz.exe"};
    return names;
}

bool GeneralProcessExist()
{
    for (const std::wstring& name : GeneralProcessList()) {
        const int id = GetProcessIdByName(name);
        if (id != -1) {
            VEMO_LOG_AS("GeneralProcessExist", 0,
                        L"GeneralProcessExist,GetProcessIdByName " << name << L" idProcess:" << id);
            return true;
        }
    }
    return false;
}

void KillGeneralProcess()
{
    for (const std::wstring& name : GeneralProcessList()) {
        FILETIME lookedAt{};
        // The time is read before the lookup, so a process started after this moment cannot pass
        // KillProcess's start-time check.
        GetSystemTimeAsFileTime(&lookedAt);
        const int id = GetProcessIdByName(name);
        // Either nothing is found or the found program no longer runs, so nothing is left to do
        // for this name.
        if (id == -1 || KillProcess(id, name, lookedAt))
            continue;
        // Only a taskkill that could not be started is logged. A started one is not checked, and
        // the next pass looks again.
        if (!StartTaskkill(name))
            VEMO_LOG_AS("KillGeneralProcess", 0, L"KillProcess " << name << L" falsed code:" << GetLastError());
    }
}

void RunProcessWatch(HANDLE startEvent)
{
    // The lookup comes before each pass, so when the first look finds nothing the event is set at
    // once, with no pause.
    for (int pass = 1; pass <= kMaxPasses && GeneralProcessExist(); ++pass) {
        KillGeneralProcess();
        PauseOneSecond();
    }
    // The event is reached on every way out of the loop, including when listed programs still run
    // after 30 passes.
    SetEvent(startEvent);
}
