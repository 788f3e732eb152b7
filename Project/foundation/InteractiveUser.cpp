/*
 * Finds the desktop user's security identifier in three steps. OpenShellToken finds a running
 * explorer.exe and opens its token. UserNameAs reads the user name while impersonating that token.
 * SidOfAccount then looks the name up and converts the SID to text. Without a token, the thread's
 * own user name is used.
 */
#include "InteractiveUser.h"

#include "OwnedHandle.h"
#include "OwnedLocalMemory.h"

#include <windows.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <vector>

namespace {

// Only what impersonating the shell's user needs: the process is opened to reach its token, the
// token for impersonation, never for anything more.
OwnedHandle OpenShellToken()
{
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return OwnedHandle();
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        // The name comparison is case-sensitive, and the first explorer.exe whose token opens is
        // the one used.
        if (wcscmp(entry.szExeFile, L"explorer.exe") != 0)
            continue;
        const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        OwnedHandle token;
        if (process &&
            OpenProcessToken(process.get(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE, token.Receive()))
            return token;
    }
    return OwnedHandle();
}

// The thread's user name while it wears the shell's token; the thread always gets its own back.
std::wstring UserNameAs(HANDLE token)
{
    const bool impersonating = token && ImpersonateLoggedOnUser(token);
    wchar_t name[261] = {};
    DWORD size = 261;
    const bool known = GetUserNameW(name, &size);
    // Reverting only when impersonation succeeded leaves the thread's own identity untouched
    // otherwise.
    if (impersonating)
        RevertToSelf();
    return known ? name : L"";
}

std::wstring SidOfAccount(const std::wstring& account)
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    // The first call, with null buffers, is expected to fail with ERROR_INSUFFICIENT_BUFFER and
    // report the sizes; any other outcome returns empty.
    if (LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::vector<unsigned char> sid(sidSize);
    std::vector<wchar_t> domain(domainSize);
    if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &use))
        return {};
    OwnedLocalMemory<wchar_t> text;
    // The converted text is held in OwnedLocalMemory and copied into the returned string.
    if (!ConvertSidToStringSidW(sid.data(), text.Receive()))
        return {};
    return text.get();
}

}  // namespace

std::wstring GetInteractiveUserSid()
{
    const OwnedHandle token = OpenShellToken();
    const std::wstring account = UserNameAs(token.get());
    return account.empty() ? std::wstring() : SidOfAccount(account);
}
