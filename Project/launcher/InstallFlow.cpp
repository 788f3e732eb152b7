#include "InstallFlow.h"

#include "Bit7zTool.h"
#include "ConfigFile.h"
#include "CreateDirectories.h"
#include "DebugLog.h"
#include "FileErrors.h"
#include "FileVersion.h"
#include "Api.h"
#include "InstallDecision.h"
#include "PlayerNotices.h"
#include "ResourceFile.h"
#include "RetryPause.h"
#include "StagedInstall.h"
#include "TextConvert.h"
#include "TextHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char kUnpackMark[] = "unzip_succ";

void MakeFolders(const std::string& path)
{
    if (const int result = CreateDirectories(path))
        DebugLog("the folders of " + path + " cannot be made: " + std::to_string(result));
}

void Mark(const char* value, const std::string& gameDir)
{
    if (!SetConfig(kUnpackMark, value, gameDir))
        DebugLog(std::string(kUnpackMark) + " cannot be set to " + value + " in " + gameDir);
}

void DeleteArchive(const std::string& path)
{
    if (std::remove(path.c_str()) == 0)
        DebugLog(L"删除压缩文件成功！");
    else
        DebugLog(std::strerror(errno));
}

}  // namespace

InstallFlow::InstallFlow(const std::string& exeDir, TessikSdk::Api& api, InstallHost& host)
    : m_files(LauncherFilesIn(exeDir)), m_api(api), m_host(host)
{
}

void InstallFlow::OnGetGameSuccCallback(std::string versionName, bool allowUpdate, std::string packageLink,
                                        std::string updateLink)
{
    DebugLog("OnGetGameSuccCallback~~~");
    DebugLog("gameFolder: " + m_files.exeDir);
    DebugLog("zipFileName: " + m_files.archive);
    DebugLog("exePath: " + m_files.exePath);
    const std::string local = GetFileVersion(m_files.exePath.c_str());
    DebugLog("local file_version: " + local + ", file version: " + versionName);
    const bool finished = !local.empty() && GetConfig(kUnpackMark, m_files.gameDir) == "1";
    switch (DecideInstall(local, finished, versionName, allowUpdate)) {
    case InstallAction::DownloadPackage:
        DebugLog(local.empty() ? "exe version info is empty. start download game" : "exe version info is NOT empty.");
        if (!local.empty())
            DebugLog("is_allow_update: false");
        MakeFolders(m_files.exeDir + "\\");
        Download(packageLink);
        break;
    case InstallAction::DownloadPackageAfresh:
        DebugLog("unzip not complete. re download");
        std::remove(m_files.archive.c_str());
        MakeFolders(m_files.exeDir + "\\");
        Download(packageLink);
        break;
    case InstallAction::StartGame:
        DebugLog("exe version info is NOT empty.");
        m_host.StartGame(m_files.exePath);
        break;
    case InstallAction::DownloadUpdate:
        DebugLog("exe version info is NOT empty.");
        DebugLog("is_allow_update: true");
        Download(updateLink);
        break;
    }
    DebugLog(packageLink);
    DebugLog(updateLink);
}

void InstallFlow::Download(const std::string& url)
{
    m_api.downloadFile(
        url, m_files.archive, [this](int32_t local, int32_t total) { OnDownloadStart(local, total); },
        [this](double percent, double total, double done, double speed) {
            OnDownloadProgress(percent, total, done, speed);
        },
        [this](std::string path) { OnDownloadSucc(std::move(path)); },
        [this](TessikSdk::DownloadFailure failure, std::string) { OnDownloadFail(failure); },
        [this](bool waiting) { OnDownloadWaiting(waiting); });
}

void InstallFlow::OnDownloadStart(int32_t local, int32_t total)
{
    DebugLog("OnDownloadStart, localFileLength = " + std::to_string(local) +
             ", fileTotalLength = " + std::to_string(total));
}

void InstallFlow::OnDownloadProgress(double percent, double, double, double)
{
    Show(ProgressKind::Download, DownloadPercentShown(percent));
}

void InstallFlow::OnDownloadSucc(std::string archivePath)
{
    DebugLog("OnDownloadSucc, " + archivePath);
    const std::wstring plugin = AnsiToWide(m_files.plugin);
    ExtractResourceToFile(L"Dll7zxa", plugin);
    // The package comes out beside the game first; the game is only touched once all of it is there.
    const std::wstring staging = StagingFolderOf(AnsiToWide(m_files.gameDir));
    if (!RemoveFolderTree(staging))
        DebugLog(L"an earlier staging folder cannot be removed: " + staging);
    TessikSdk::Bit7zTool tool(plugin);
    tool.m_progressCallback = [this](double fraction) { OnUnzipProgress(fraction); };
    tool.m_successCallback = [this](std::wstring archive) { OnUnzipSucc(std::move(archive)); };
    tool.m_failCallback = [this](std::wstring archive, std::string error) {
        OnUnzipFail(std::move(archive), std::move(error));
    };
    tool.m_diskErrorCallback = [this](std::wstring archive, std::string error) {
        OnUnzipDiskError(std::move(archive), std::move(error));
    };
    tool.extract(AnsiToWide(archivePath), staging);
}

// No new round follows: the archive and what came of it stay for the next run.
void InstallFlow::OnDownloadFail(TessikSdk::DownloadFailure failure)
{
    m_host.ShowNotice(failure == TessikSdk::DownloadFailure::DiskFull ? kDiskFullNotice
                                                                      : L"无法下载游戏安装包，请稍后重试。");
}

void InstallFlow::OnDownloadWaiting(bool waiting)
{
    if (waiting) {
        m_host.ShowNotice(L"网络中断，等待恢复后继续下载");
        return;
    }
    // The progress takes the label back at once, though its figure has not moved since.
    const int last = m_lastShown.exchange(-1);
    if (last >= 0)
        Show(static_cast<ProgressKind>(last / 1000), last % 1000);
}

void InstallFlow::OnUnzipProgress(double fraction)
{
    Show(ProgressKind::Unpack, UnpackPercentShown(fraction));
}

void InstallFlow::OnUnzipSucc(std::wstring archivePath)
{
    DebugLog(L"解压缩成功！");
    const MoveOutcome moved = Install(StagingFolderOf(AnsiToWide(m_files.gameDir)));
    if (moved.error == ERROR_SUCCESS) {
        Mark("1", m_files.gameDir);
        DeleteArchive(WStringToString(archivePath));
        m_host.StartGame(m_files.exePath);
        return;
    }
    // The old install is whole again and the archive is sound: it waits for the next try, when the
    // player has closed what holds the game's files or made room.
    if (moved.undone && (IsFileInUseError(moved.error) || IsDiskFullError(moved.error))) {
        m_host.ShowNotice(IsDiskFullError(moved.error) ? kDiskFullNotice : kGameFilesInUseNotice);
        return;
    }
    OnUnzipFail(std::move(archivePath), "the package cannot be moved over the game");
}

// Moves the unpacked package over the game. Until that is done the game folder is no finished
// install, so its mark is cleared first, and set back when the move was taken back.
MoveOutcome InstallFlow::Install(const std::wstring& staging)
{
    MakeFolders(m_files.gameDir + "\\");
    const bool marked = GetConfig(kUnpackMark, m_files.gameDir) == "1";
    if (marked)
        Mark("0", m_files.gameDir);
    const MoveOutcome moved = MoveFilesOver(staging, AnsiToWide(m_files.gameDir));
    if (moved.error != ERROR_SUCCESS)
        DebugLog(moved.what + (moved.undone ? ", the game is as it was" : ", the game cannot be put back"));
    if (moved.error != ERROR_SUCCESS && moved.undone && marked)
        Mark("1", m_files.gameDir);
    if (!RemoveFolderTree(staging))
        DebugLog(L"the staging folder cannot be removed: " + staging);
    return moved;
}

void InstallFlow::OnUnzipFail(std::wstring archivePath, std::string error)
{
    DebugLog(L"解压缩失败！" + archivePath);
    DeleteArchive(WStringToString(archivePath));
    RemoveFolderTree(StagingFolderOf(AnsiToWide(m_files.gameDir)));
    FailRound(error);
}

// The package is sound but the disk took no more of it: the archive stays for the next try, which the
// player starts once there is room; what was unpacked goes, to give the room back.
void InstallFlow::OnUnzipDiskError(std::wstring archivePath, std::string error)
{
    DebugLog(L"解压缩失败！" + archivePath);
    DebugLog("the game folder's disk refused a write: " + error);
    RemoveFolderTree(StagingFolderOf(AnsiToWide(m_files.gameDir)));
    m_host.ShowNotice(kDiskFullNotice);
}

// A package that fails again and again (damaged on the server, refused by the engine) is asked for a
// few times, with growing pauses, and then the player is told.
void InstallFlow::FailRound(const std::string& why)
{
    DebugLog("install round failed: " + why);
    const int failed = ++m_failedRounds;
    if (failed >= kMostFailedRounds) {
        m_host.ShowNotice(L"游戏安装包无法解压，请稍后重试。");
        return;
    }
    Sleep(static_cast<DWORD>(RetryPause(failed - 1).count()));
    m_host.RequestPackage();
}

void InstallFlow::Show(ProgressKind kind, int percent)
{
    const int shown = static_cast<int>(kind) * 1000 + percent;
    if (m_lastShown.exchange(shown) != shown)
        m_host.ShowProgress(kind, percent);
}
