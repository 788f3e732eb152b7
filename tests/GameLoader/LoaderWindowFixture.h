// The loader's main window in this test program, in web mode on the stand-in game page's idle page
// (served where this build's loader looks for it), so it stays open until a message closes it; and
// the launcher's recording stand-in where the install information puts the game.
#pragma once

#include "GameLoaderWnd.h"
#include "GameTitle.h"
#include "IeBrowserUI.h"
#include "InstallInfo.h"
#include "LoaderCommon.h"
#include "PaintManagerOf.h"
#include "TextConvert.h"

#include "ChildProcesses.h"
#include "ComApartment.h"
#include "OwnedHandle.h"
#include "ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

inline const wchar_t* UninstallEntryKey()
{
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vemoqz";
}

// The install information (the uninstall entry and the shortcut), gone before and after a test.
inline void ForgetInstallInfo()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, UninstallEntryKey());
    InstallInfo shortcut;
    shortcut.desktopDir = GetDesktopDir();
    shortcut.gameTitle = AnsiToWide(kGameTitle);
    DeleteDesktopShortcut(shortcut);
}

// Handles every message waiting for this thread, modal loops included; true when the quit message
// that the window object posts as it goes came by.
inline bool HandlePending()
{
    bool quit = false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return quit;
}

class LoaderWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ForgetInstallInfo();
        DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        DuiLib::CShadowUI::Initialize(GetModuleHandleW(nullptr));
    }
    // The window in web mode with `commandJson`, once it shows the idle game page.
    void Open(const std::wstring& commandJson = LR"({"qzext":"idle"})")
    {
        closed_ = false;
        window_ = new GameLoaderWnd(commandJson);
        ASSERT_TRUE(window_->Create(nullptr, L"loader window test", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
        handle_ = window_->GetHWND();
        // The window shows itself once a page has loaded; the skin's blank start page may come first.
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (!(IsWindowVisible(handle_) && GamePageLoaded()) && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            ASSERT_FALSE(HandlePending()) << "the window closed while the game page loaded";
        }
        ASSERT_TRUE(IsWindowVisible(handle_) && GamePageLoaded()) << "the idle game page did not load";
    }
    void TearDown() override
    {
        if (IsWindow(handle_))
            DestroyWindow(handle_);
        HandlePending();
        ForgetInstallInfo();
    }

    DuiLib::CControlUI* Control(const wchar_t* name) { return PaintManagerOf(window_)->FindControl(name); }
    bool GamePageLoaded()
    {
        IWebBrowser2* browser = static_cast<CIeBrowserUI*>(Control(L"ie"))->GetWebBrowser2();
        READYSTATE state = READYSTATE_UNINITIALIZED;
        BSTR location = nullptr;
        if (!browser || FAILED(browser->get_ReadyState(&state)) || FAILED(browser->get_LocationURL(&location)))
            return false;
        const bool game = location && wcsstr(location, L"/client/index/vemo?") != nullptr;
        SysFreeString(location);
        return game && state == READYSTATE_COMPLETE;
    }
    // Posts one message to the window and lets it act.
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { PostAll({Message(message, wParam, lParam)}); }
    // One message to the window, as PostAll takes them.
    MSG Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        MSG queued{};
        queued.hwnd = handle_;
        queued.message = message;
        queued.wParam = wParam;
        queued.lParam = lParam;
        return queued;
    }
    // Posts the messages in a row, then lets the window act on them.
    void PostAll(std::initializer_list<MSG> messages)
    {
        for (const MSG& message : messages)
            ASSERT_TRUE(PostMessageW(handle_, message.message, message.wParam, message.lParam));
        closed_ = HandlePending() || closed_;
    }

    ComApartment apartment_{COINIT_APARTMENTTHREADED};
    GameLoaderWnd* window_ = nullptr;  // deletes itself with its window
    HWND handle_ = nullptr;
    bool closed_ = false;
};

// The recording stand-in of the launcher where the install information says the game is:
// "<program files (x86)>\vemoqz\vemoqz.exe". Removed with its records afterwards.
class InstalledLauncher {
public:
    InstalledLauncher() : folder_(GetProgramFilesX86Dir() + L"\\vemoqz")
    {
        const std::wstring name = L"vemo_test_launcher_" + std::to_wstring(GetCurrentProcessId());
        started_.reset(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        SetEnvironmentVariableW(L"VEMO_TEST_LAUNCHER_EVENT", name.c_str());
        const char* standIn = std::getenv("VEMO_TEST_STAND_IN_LAUNCHER");
        CreateDirectoryW(folder_.c_str(), nullptr);
        placed_ = standIn && CopyFileW(AnsiToWide(standIn).c_str(), Program().c_str(), FALSE);
    }
    ~InstalledLauncher()
    {
        DeleteFileW(Program().c_str());
        DeleteFileW(Record().c_str());
        DeleteFileW((Record() + L".starts").c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    bool Placed() const { return placed_; }
    // Writes the uninstall entry that names this folder, where the window then looks for the launcher.
    void Register() const { WriteUninstallEntry({folder_, L"vemoqz", AnsiToWide(kGameTitle), L"QZ", L""}); }
    // The arguments it was started with; empty when it was not started within 30 s.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments;
        if (WaitForSingleObject(started_.get(), 30000) != WAIT_OBJECT_0)
            return arguments;
        const std::string record = Read(Record());
        for (size_t start = 0, end; (end = record.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(record.substr(start, end - start));
        return arguments;
    }
    // How often it was started, once every copy this process started has ended.
    int Starts() const
    {
        if (!ChildrenEnded(GetCurrentProcessId(), L"vemoqz.exe", 30000))
            return -1;
        const std::string starts = Read(Record() + L".starts");
        return static_cast<int>(std::count(starts.begin(), starts.end(), '\n'));
    }

private:
    std::wstring Program() const { return folder_ + L"\\vemoqz.exe"; }
    std::wstring Record() const { return folder_ + L"\\launcher-arguments.bin"; }
    static std::string Read(const std::wstring& path)
    {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        return file == INVALID_HANDLE_VALUE ? std::string() : ReadAndCloseFile(file);
    }

    const std::wstring folder_;
    OwnedHandle started_;
    bool placed_ = false;
};
