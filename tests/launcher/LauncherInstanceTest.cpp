// The launcher program itself: its manifest, and a second instance leaves the first alone.
#include "TextHelpers.h"

#include "DebuggerOutputListener.h"
#include "ScratchFolder.h"
#include "TestProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

std::wstring LauncherPath()
{
    return TestProgramFolder() + L"\\vemoqz.exe";
}

// The program runs with its starter's rights and draws its controls with common controls 6.
TEST(LauncherInstanceTest, ManifestAsksForNoElevationAndCommonControls6)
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

TEST(LauncherInstanceTest, ASecondInstanceSaysSoAndEndsWithZero)
{
    DebuggerOutputListener listener;
    ASSERT_TRUE(listener.Listening());
    // This test holds the launcher's mutex in place of a first launcher.
    HANDLE first = CreateMutexW(nullptr, FALSE, L"VemoPalvoLanucher");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    ScratchFolder folder;
    TestProgram launcher(L"vemoqz.exe", L"--token=abc --winid=1", folder.Path());
    ASSERT_TRUE(launcher.Started());
    DWORD exitCode = 1;
    ASSERT_TRUE(launcher.Wait(60000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    // The listener's thread takes the line a moment after the writer has handed it over, and the writer
    // may end before that moment.
    EXPECT_TRUE(listener.WaitFor(launcher.Id(), WideToAnsi(L"微端正在运行"), 30000))
        << "the second launcher's line did not arrive within 30 s";
    EXPECT_EQ(listener.LinesOf(launcher.Id()), std::vector<std::string>{WideToAnsi(L"微端正在运行")});
    CloseHandle(first);
}

}  // namespace
