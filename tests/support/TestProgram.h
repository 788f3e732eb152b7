// A program of this build started by a test: found beside the test program, run with a folder of the
// test's own as its current folder, and ended when the test lets go of it.
#pragma once

#include <windows.h>

#include <string>

// The folder of the running test program, where the build puts every program, without a trailing backslash.
inline std::wstring TestProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path, length);
    return self.substr(0, self.find_last_of(L'\\'));
}

class TestProgram {
public:
    // Starts `program` (a file name in TestProgramFolder()) with `arguments` in `folder`.
    TestProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
        : TestProgram(FullPath{TestProgramFolder() + L"\\" + program}, arguments, folder)
    {
    }
    // A program found elsewhere, such as a copy in the test's scratch folder.
    struct FullPath {
        std::wstring path;
    };
    TestProgram(const FullPath& program, const std::wstring& arguments, const std::wstring& folder)
    {
        const std::wstring& path = program.path;
        std::wstring commandLine = L"\"" + path + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &process_))
            process_ = PROCESS_INFORMATION{};
    }
    // A program still running is ended: a failed test must not leave it behind.
    ~TestProgram()
    {
        if (!process_.hProcess)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 9);
            WaitForSingleObject(process_.hProcess, 30000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    HANDLE Process() const { return process_.hProcess; }
    DWORD Id() const { return process_.dwProcessId; }

    // Waits up to `milliseconds` for the program to end; false when it did not. `exitCode` gets its code.
    bool Wait(DWORD milliseconds, DWORD* exitCode = nullptr) const
    {
        if (!process_.hProcess || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return false;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        if (exitCode)
            *exitCode = code;
        return true;
    }

private:
    PROCESS_INFORMATION process_{};
};
