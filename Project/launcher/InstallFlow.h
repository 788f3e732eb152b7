#pragma once
#include "LauncherFiles.h"
#include "ProgressDisplay.h"

#include <atomic>
#include <cstdint>
#include <string>

// What the install steps need from the launcher window around them.
class InstallHost {
public:
    virtual ~InstallHost() = default;
    // Called on worker threads: it may only post to the window.
    virtual void ShowProgress(ProgressKind kind, int percent) = 0;
    // The game is installed and current; called on the worker that found it so.
    virtual void StartGame(const std::string& exePath) = 0;
    // The unpack failed: ask the publisher for the package again.
    virtual void RequestPackage() = 0;
};

// Posts the progress to the launcher window, for an InstallHost that is the window.
void PostProgress(HWND window, ProgressKind kind, int percent);

// From the publisher's answer to a started game: decides, downloads, unpacks and marks the unpack.
// Each step runs on the worker thread of the step before it; this object must outlive them (the
// launcher window that holds it lives until the process ends).
class InstallFlow {
public:
    InstallFlow(const std::string& exeDir, const std::string& caFile, InstallHost& host);

    void OnGetGameSuccCallback(std::string versionName, bool allowUpdate, std::string packageLink,
                               std::string updateLink);
    void OnDownloadStart(int32_t local, int32_t total);
    void OnDownloadProgress(double percent, double total, double done, double speed);
    void OnDownloadSucc(std::string archivePath);
    void OnUnzipProgress(double fraction);
    void OnUnzipSucc(std::wstring archivePath);
    void OnUnzipFail(std::wstring archivePath, std::string error);

private:
    void Download(const std::string& url);
    void Show(ProgressKind kind, int percent);

    const LauncherFiles m_files;
    const std::string m_caFile;
    InstallHost& m_host;
    std::atomic<int> m_lastShown{-1}; // kind * 1000 + percent: an unchanged display is not posted again
};
