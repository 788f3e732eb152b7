// The launcher program itself: a second instance leaves the first alone.
#include "TextHelpers.h"

#include "DebuggerOutputListener.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

std::wstring LauncherPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\')) + L"\\vemoqz.exe";
}

TEST(LauncherInstance, ASecondInstanceSaysSoAndEndsWithZero)
{
    DebuggerOutputListener listener;
    ASSERT_TRUE(listener.Listening());
    // This test holds the launcher's mutex in place of a first launcher.
    HANDLE first = CreateMutexW(nullptr, FALSE, L"VemoPalvoLanucher");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    std::wstring commandLine = L"\"" + LauncherPath() + L"\" --token=abc --winid=1";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(LauncherPath().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(listener.LinesOf(process.dwProcessId), std::vector<std::string>{WideToAnsi(L"微端正在运行")});

    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(first);
}

} // namespace
