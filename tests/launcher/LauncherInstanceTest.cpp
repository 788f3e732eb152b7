// The launcher program itself: its manifest, and a second instance leaves the first alone.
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

// The program runs with its starter's rights and draws its controls with common controls 6.
TEST(LauncherInstance, ManifestAsksForNoElevationAndCommonControls6)
{
    const HMODULE program = LoadLibraryExW(LauncherPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    const std::string manifest(bytes, SizeofResource(program, found));
    FreeLibrary(program);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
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
