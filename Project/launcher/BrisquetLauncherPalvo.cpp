#include "BrisquetLauncherPalvo.h"

#include "ClientReturnNotice.h"
#include "DebugLog.h"
#include "LauncherCommandLine.h"
#include "LauncherResources.h"
#include "ProgressDisplay.h"
#include "TextConvert.h"
#include "WebSocketServer.h"

#include <cstdio>

BrisquetLauncherPalvo::BrisquetLauncherPalvo(PcApiSettings settings) : m_api(std::move(settings)) {}

LPCTSTR BrisquetLauncherPalvo::GetWindowClassName() const
{
    return L"BrisquetLauncherQz";
}

DuiLib::CDuiString BrisquetLauncherPalvo::GetSkinFolder()
{
    return L"";
}

DuiLib::CDuiString BrisquetLauncherPalvo::GetSkinFile()
{
    return L"skin.xml";
}

DuiLib::UILIB_RESOURCETYPE BrisquetLauncherPalvo::GetResourceType() const
{
    return DuiLib::UILIB_ZIPRESOURCE;
}

LPCTSTR BrisquetLauncherPalvo::GetResourceID() const
{
    return MAKEINTRESOURCE(IDR_LAUNCHER_SKIN);
}

void BrisquetLauncherPalvo::InitWindow()
{
    mRunning = true;
    mProgressLabel = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"progress_lbl"));
    mProgressBar = static_cast<DuiLib::CProgressUI*>(m_PaintManager.FindControl(L"Progress"));
    mWindowHandle = GetHWND();
    ReadModulePath();
    mInstall = std::make_unique<InstallFlow>(mExeDir, m_api, *this);

    // Read once, before any other thread of the launcher exists; only read afterwards.
    const LauncherOptions options = ReadLauncherCommandLine(SplitProcessCommandLine());
    mParentWnd = options.parentWnd;
    mToken = options.token;
    mSource = options.source;
    mServerId = options.serverId;
    mQzext = options.qzext;
    mHasArgs = options.hasArgs;
}

void BrisquetLauncherPalvo::ReadModulePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    mModulePath = path;
    const std::string::size_type slash = mModulePath.rfind('\\');
    mExeDir = slash == std::string::npos ? std::string() : mModulePath.substr(0, slash);
    const std::string fileName = mModulePath.substr(slash == std::string::npos ? 0 : slash + 1);
    DebugLog(fileName.substr(0, fileName.size() > 4 ? fileName.size() - 4 : 0));
}

void BrisquetLauncherPalvo::Notify(DuiLib::TNotifyUI& msg)
{
    DebugLog("Notify");
    if (msg.sType == L"windowinit") {
        m_api.m_GetPackSuccCallBack = [this](std::string versionName, bool allowUpdate, std::string packageLink,
                                             std::string updateLink) {
            OnGetGameSuccCallback(std::move(versionName), allowUpdate, std::move(packageLink), std::move(updateLink));
        };
        m_api.m_GetPackFailCallBack = [this](std::wstring text) { LogText(std::move(text)); };
        m_api.m_CallBack2 = [this](std::wstring text) { LogText(std::move(text)); };
        m_api.m_CallBack4 = [this](std::wstring text) { LogText(std::move(text)); };
        m_api.requestGamePackage();
    } else if (msg.sType == L"click") {
        WindowImplBase::Notify(msg);
    }
}

// The install flow (version check, download, unpack, game start) takes the answer over here.
void BrisquetLauncherPalvo::OnGetGameSuccCallback(std::string versionName, bool allowUpdate, std::string packageLink,
                                                  std::string updateLink)
{
    mInstall->OnGetGameSuccCallback(std::move(versionName), allowUpdate, std::move(packageLink), std::move(updateLink));
}

void BrisquetLauncherPalvo::ShowProgress(ProgressKind kind, int percent)
{
    PostProgress(mWindowHandle, kind, percent);
}

void BrisquetLauncherPalvo::RequestPackage()
{
    m_api.requestGamePackage();
}

LRESULT BrisquetLauncherPalvo::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if ((uMsg != kProgressMessage && uMsg != kNoticeMessage) || !mProgressLabel || !mProgressBar)
        return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    bHandled = TRUE;
    if (uMsg == kNoticeMessage) {
        std::lock_guard<std::mutex> lock(mNoticeLock);
        mProgressLabel->SetText(mNoticeText.c_str());
        return 0;
    }
    const int percent = static_cast<int>(lParam);
    mProgressLabel->SetText(ProgressText(static_cast<ProgressKind>(wParam), percent).c_str());
    mProgressBar->SetMaxValue(100);
    mProgressBar->SetValue(percent);
    return 0;
}

// Only the package request's failures come here: the player learns of them on the splash window.
void BrisquetLauncherPalvo::LogText(std::wstring text)
{
    DebugLog(text);
    ShowNotice(text);
}

void BrisquetLauncherPalvo::ShowNotice(const std::wstring& text)
{
    {
        std::lock_guard<std::mutex> lock(mNoticeLock);
        mNoticeText = text;
    }
    ::PostMessageW(mWindowHandle, kNoticeMessage, 0, 0);
}

LRESULT BrisquetLauncherPalvo::OnClose(UINT, WPARAM, LPARAM, BOOL&)
{
    DebugLog("BrisquetLauncherPalvo OnClose!!!");
    ExitGame();
}

void BrisquetLauncherPalvo::ExitGame()
{
    mGameHwnd = nullptr;
    mRunning = false;
    // Closing the window and the game's exit may arrive on two threads at once: one of them hands
    // back and ends the launcher, the other waits for that. A game being started is started first.
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mStartLock);
        first = !mExitStarted.exchange(true);
    }
    if (!first)
        for (;;)
            Sleep(INFINITE);
    ReturnToClient();
    TessikSdk::StopWebSocketServer();
    // What a download in progress has received is still in its file's buffer: written out, it is
    // resumed from on the next run instead of fetched again.
    std::fflush(nullptr);
    // At once: worker threads may be in the middle of a transfer or an unpack.
    TerminateProcess(GetCurrentProcess(), 0);
    for (;;)
        Sleep(INFINITE);
}

void BrisquetLauncherPalvo::ReturnToClient()
{
    const std::string loader = mExeDir + "\\vemoqz_main.exe";
    DebugLog(loader);
    // The folder comes from the ANSI module path, so it goes back to wide text through the same page.
    SendClientReturnNotice(AnsiToWide(loader), mParentWnd);
}
