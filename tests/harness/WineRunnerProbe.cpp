// What the Wine runner's test runs in place of a test program: one that crashes, or one that leaves a
// process behind with its output (as Wine's desktop process does), and that process, which waits to
// be released.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kRelease[] = L"vemo_wine_runner_probe_release";

int Crash()
{
    std::puts("about to crash");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    return *nowhere;
}

// The child takes this program's standard handles, so it holds its output after this program ends.
int LeaveAProcessBehind()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" linger";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        std::printf("the lingering process could not start: %lu\n", GetLastError());
        return 1;
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    std::puts("left a process behind");
    return 0;
}

// Lives until released, or two minutes at most so that a test that failed leaves nothing for ever.
int Linger()
{
    const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, kRelease);
    WaitForSingleObject(release, 120000);
    return 0;
}

int Release()
{
    const HANDLE release = OpenEventW(EVENT_MODIFY_STATE, FALSE, kRelease);
    if (!release)
        return 1;
    SetEvent(release);
    CloseHandle(release);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash")
        return Crash();
    if (mode == "leave")
        return LeaveAProcessBehind();
    if (mode == "linger")
        return Linger();
    if (mode == "release")
        return Release();
    std::puts("usage: wine_runner_probe crash|leave|linger|release");
    return 2;
}
