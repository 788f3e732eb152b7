// The download page's reactions: the progress bar and its tip, the end of the download and of the
// unpacking, and the tray icon's menu.
#include "GameLoaderWnd.h"

#include "CustomMsgBox.h"
#include "GameTitle.h"
#include "InstallInfo.h"
#include "LoaderCommon.h"
#include "LoaderWindowMessages.h"
#include "Logger.h"
#include "ProcessWatch.h"
#include "StartEvent.h"
#include "TextConvert.h"

#include <future>
#include <system_error>

using namespace DuiLib;

namespace {

const wchar_t kDownloadTip[] = L"正在下载游戏文件，请耐心等待.";
const UINT kExitCommand = 16;

}  // namespace

void GameLoaderWnd::SetProgressTip(const std::wstring& tip)
{
    if (m_pProgTip)
        m_pProgTip->SetText(tip.c_str());
}

void GameLoaderWnd::AdvanceDownloadTip()
{
    // One, two, three dots, then one again; the UI thread alone counts.
    static int extraDots = 0;
    SetProgressTip(kDownloadTip + std::wstring(extraDots, L'.'));
    extraDots = (extraDots + 1) % 3;
}

void GameLoaderWnd::ShowTrayMenu()
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    SetForegroundWindow(m_hWnd);
    const HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    AppendMenuW(menu, MF_STRING, kExitCommand, L"退出");
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    DestroyMenu(menu);
    if (chosen == kExitCommand)
        OnBtnCloseClick();
}

void GameLoaderWnd::OnDownloadProgress(int value)
{
    if (!m_pProgress)
        return;
    const int before = m_pProgress->GetValue();
    if (value != before && value >= m_pProgress->GetMinValue() && value <= m_pProgress->GetMaxValue()) {
        m_pProgress->SetValue(value);
        m_pProgress->Invalidate();
    }
    // The bar held 100 already: the download is over and the unpacking runs.
    if (before == 100) {
        ::KillTimer(m_hWnd, UM_DOWNLOAD_TIP_TIMER);
        SetProgressTip(L"正在释放文件");
    }
}

void GameLoaderWnd::OnDownloadDone(WPARAM result)
{
    if (result != 0) {
        ::KillTimer(m_hWnd, UM_DOWNLOAD_TIP_TIMER);
        ShowMsgBox(m_hWnd, L"网络异常");
        return;
    }
    // The window waits for the watch: no message of it is handled until the launcher copies are gone.
    try {
        std::async(std::launch::async, [this] { WatchGeneralProcess(); }).wait();
    } catch (const std::system_error& error) {
        VEMO_LOG(0, L"the process watch runs on the window's thread: " << AnsiToWide(error.what()));
        WatchGeneralProcess();
    }
}

void GameLoaderWnd::OnUnpackDone(WPARAM result)
{
    if (result != 0) {
        if (!BeginEnding(L"unpacking failed"))
            return;
        ShowMsgBox(m_hWnd, L"释放文件出错");
        if (IsWindow(m_hWnd))
            Close(1);
        return;
    }
    if (Ending(L"unpacked"))
        return;
    WriteInstallInfo();
    BuildGamePath();
    SetProgressTip(L"正在启动游戏");
    LoadGame();
}

void GameLoaderWnd::WatchGeneralProcess()
{
    RunProcessWatch(StartEvent());
}

void GameLoaderWnd::WriteInstallInfo()
{
    ::WriteInstallInfo({m_strInstallDir, m_strShortName, AnsiToWide(kGameTitle), m_strSource, GetDesktopDir()});
}
