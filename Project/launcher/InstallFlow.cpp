#include "InstallFlow.h"

#include "Bit7zTool.h"
#include "ConfigFile.h"
#include "CreateDirectories.h"
#include "DebugLog.h"
#include "FileVersion.h"
#include "HttpDownload.h"
#include "InstallDecision.h"
#include "ResourceFile.h"
#include "TextConvert.h"
#include "TextHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char kUnpackMark[] = "unzip_succ";

void DeleteArchive(const std::string& path)
{
    if (std::remove(path.c_str()) == 0)
        DebugLog(L"删除压缩文件成功！");
    else
        DebugLog(std::strerror(errno));
}

} // namespace

void PostProgress(HWND window, ProgressKind kind, int percent)
{
    PostMessageW(window, kProgressMessage, static_cast<WPARAM>(kind), static_cast<LPARAM>(percent));
}

InstallFlow::InstallFlow(const std::string& exeDir, const std::string& caFile, InstallHost& host)
    : m_files(LauncherFilesIn(exeDir)), m_caFile(caFile), m_host(host)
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
        CreateDirectories(m_files.exeDir + "\\");
        Download(packageLink);
        break;
    case InstallAction::DownloadPackageAfresh:
        DebugLog("unzip not complete. re download");
        std::remove(m_files.archive.c_str());
        CreateDirectories(m_files.exeDir + "\\");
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
    TessikSdk::HttpDownload download;
    download.m_caFile = m_caFile;
    download.m_DownloadStartCallBack = [this](int32_t local, int32_t total) { OnDownloadStart(local, total); };
    download.m_DownloadProgressCallBack = [this](double percent, double total, double done, double speed) {
        OnDownloadProgress(percent, total, done, speed);
    };
    download.m_DownloadSuccCallBack = [this](std::string path) { OnDownloadSucc(std::move(path)); };
    download.download(url, m_files.archive);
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
    // Until this unpack ends well the game folder is not a finished install, whatever it held before.
    if (GetConfig(kUnpackMark, m_files.gameDir) == "1" && !SetConfig(kUnpackMark, "0", m_files.gameDir))
        DebugLog("unzip_succ cannot be cleared in " + m_files.gameDir);
    TessikSdk::Bit7zTool tool(plugin);
    tool.m_progressCallback = [this](double fraction) { OnUnzipProgress(fraction); };
    tool.m_successCallback = [this](std::wstring archive) { OnUnzipSucc(std::move(archive)); };
    tool.m_failCallback = [this](std::wstring archive, std::string error) {
        OnUnzipFail(std::move(archive), std::move(error));
    };
    tool.extract(AnsiToWide(archivePath), AnsiToWide(m_files.gameDir));
}

void InstallFlow::OnUnzipProgress(double fraction)
{
    Show(ProgressKind::Unpack, UnpackPercentShown(fraction));
}

void InstallFlow::OnUnzipSucc(std::wstring archivePath)
{
    DebugLog(L"解压缩成功！");
    SetConfig(kUnpackMark, "1", m_files.gameDir);
    DeleteArchive(WStringToString(archivePath));
    m_host.StartGame(m_files.exePath);
}

void InstallFlow::OnUnzipFail(std::wstring archivePath, std::string)
{
    DebugLog(L"解压缩失败！" + archivePath);
    DeleteArchive(WStringToString(archivePath));
    m_host.RequestPackage();
}

void InstallFlow::Show(ProgressKind kind, int percent)
{
    const int shown = static_cast<int>(kind) * 1000 + percent;
    if (m_lastShown.exchange(shown) != shown)
        m_host.ShowProgress(kind, percent);
}
