/*
 * Finds and ends processes by program name. GetProcessIdByName walks a process snapshot for the
 * first process in the caller's session with that exact image name. KillProcess opens that
 * process, retrying once with the debug privilege enabled just for the retry. It terminates the
 * process only if the image name still matches and the process started before the time the caller
 * looked it up. A process id that another program has taken over is left alone.
 */
#include "ProcessControl.h"

#include "Logger.h"
#include "OwnedHandle.h"

#include <windows.h>
#include <tlhelp32.h>

namespace {

bool InCurrentSession(DWORD processId)
{
    DWORD own = 0;
    DWORD other = 0;
    // A process whose session cannot be read counts as another session and is skipped.
    return ProcessIdToSessionId(GetCurrentProcessId(), &own) && ProcessIdToSessionId(processId, &other) && own == other;
}

// The debug privilege, enabled while the object lives and restored to its earlier state after.
class DebugPrivilege {
public:
    explicit DebugPrivilege(int processId)
    {
        TOKEN_PRIVILEGES wanted{};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        DWORD previousSize = sizeof previous_;
        // AdjustTokenPrivileges can succeed while assigning nothing, reporting
        // ERROR_NOT_ALL_ASSIGNED through GetLastError. The last check turns a token that lacks the
        // privilege into "not enabled".
        enabled_ = OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token_.Receive()) &&
                   LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &wanted.Privileges[0].Luid) &&
                   AdjustTokenPrivileges(token_.get(), FALSE, &wanted, sizeof previous_, &previous_, &previousSize) &&
                   GetLastError() == ERROR_SUCCESS;
        if (enabled_)
            VEMO_LOG_AS("KillProcess", 0, L"EnableDebugPrivilege " << processId << L" true");
        else
            VEMO_LOG_AS("KillProcess", 0, L"EnableDebugPrivilege " << processId << L" falsed code:" << GetLastError());
    }
    ~DebugPrivilege()
    {
        // Only a change that took effect is undone; previous_ holds the state
        // AdjustTokenPrivileges reported before enabling.
        if (enabled_)
            AdjustTokenPrivileges(token_.get(), FALSE, &previous_, 0, nullptr, nullptr);
    }
    DebugPrivilege(const DebugPrivilege&) = delete;
    DebugPrivilege& operator=(const DebugPrivilege&) = delete;

private:
    OwnedHandle token_;
    TOKEN_PRIVILEGES previous_{};
    bool enabled_ = false;
};

enum class Identity { TheProgramFound, AnotherProgram, Unknown };

// Whether the process behind `process` is the program `name` that was running at `lookedAt`.
Identity IdentityOf(HANDLE process, const std::wstring& name, const FILETIME& lookedAt)
{
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    FILETIME started{}, unused{};
    // If either query fails, the identity is Unknown rather than guessed, and KillProcess reports
    // that as failure.
    if (!QueryFullProcessImageNameW(process, 0, path, &size) ||
        !GetProcessTimes(process, &started, &unused, &unused, &unused))
        return Identity::Unknown;
    const wchar_t* slash = wcsrchr(path, L'\\');
    // The file part of the full path is compared case-sensitively. The start time must be strictly
    // earlier than lookedAt; a process started at or after it has taken over the id.
    const bool same = lstrcmpW(slash ? slash + 1 : path, name.c_str()) == 0 && CompareFileTime(&started, &lookedAt) < 0;
    return same ? Identity::TheProgramFound : Identity::AnotherProgram;
}

}  // namespace

int GetProcessIdByName(const std::wstring& name)
{
    if (name.empty())
        return -1;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return -1;
    int found = -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // The loop stops at the first match, so with two copies in the session the one listed first is
    // returned. It returns -1 for no match, an empty name or a failed snapshot.
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more && found == -1;
         more = Process32NextW(snapshot.get(), &entry)) {
        VEMO_LOG_AS("GetProcessIdByName", 0, L"Process32Next processName:" << entry.szExeFile);
        if (lstrcmpW(entry.szExeFile, name.c_str()) == 0 && InCurrentSession(entry.th32ProcessID))
            found = static_cast<int>(entry.th32ProcessID);
    }
    return found;
}

bool KillProcess(int processId, const std::wstring& name, const FILETIME& lookedAt)
{
    const DWORD id = static_cast<DWORD>(processId);
    const DWORD access = PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION;
    // PROCESS_QUERY_LIMITED_INFORMATION is the access IdentityOf's image-name and time queries
    // need, alongside terminate.
    OwnedHandle process(OpenProcess(access, FALSE, id));
    if (!process) {
        VEMO_LOG_AS("KillProcess", 0, L"OpenProcess1 " << processId << L" falsed code:" << GetLastError());
        // The privilege object lives only in this block, so the earlier state is restored right
        // after the second open; the handle keeps its granted access.
        DebugPrivilege privilege(processId);
        process.reset(OpenProcess(access, FALSE, id));
        if (!process) {
            VEMO_LOG_AS("KillProcess", 0, L"OpenProcess2 " << processId << L" falsed code:" << GetLastError());
            return false;
        }
    }
    switch (IdentityOf(process.get(), name, lookedAt)) {
    case Identity::TheProgramFound: return TerminateProcess(process.get(), 0) != FALSE;
    case Identity::AnotherProgram:
        VEMO_LOG_AS("KillProcess", 0, L"process " << processId << L" is no longer " << name << L"; left alone");
        // Counts as success: the program found at lookedAt no longer holds this id, so there is
        // nothing to end.
        return true;
    case Identity::Unknown: break;
    }
    // GetLastError here comes from whichever query failed in IdentityOf.
    VEMO_LOG_AS("KillProcess", 0, L"QueryProcess " << processId << L" falsed code:" << GetLastError());
    return false;
}
