#include "InteractiveUser.h"

#include <windows.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <memory>
#include <vector>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Only what impersonating the shell's user needs: the process is opened to reach its token, the
// token for impersonation, never for anything more.
UniqueHandle OpenShellToken()
{
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE)
        return nullptr;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (wcscmp(entry.szExeFile, L"explorer.exe") != 0)
            continue;
        const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        HANDLE token = nullptr;
        if (process && OpenProcessToken(process.get(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE, &token))
            return UniqueHandle(token);
    }
    return nullptr;
}

// The thread's user name while it wears the shell's token; the thread always gets its own back.
std::wstring UserNameAs(HANDLE token)
{
    const bool impersonating = token && ImpersonateLoggedOnUser(token);
    wchar_t name[261] = {};
    DWORD size = 261;
    const bool known = GetUserNameW(name, &size);
    if (impersonating)
        RevertToSelf();
    return known ? name : L"";
}

std::wstring SidOfAccount(const std::wstring& account)
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    if (LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use)
        || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::vector<unsigned char> sid(sidSize);
    std::vector<wchar_t> domain(domainSize);
    if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &use))
        return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid.data(), &text))
        return {};
    std::wstring result(text);
    LocalFree(text);
    return result;
}

}  // namespace

std::wstring GetInteractiveUserSid()
{
    const UniqueHandle token = OpenShellToken();
    const std::wstring account = UserNameAs(token.get());
    return account.empty() ? std::wstring() : SidOfAccount(account);
}
