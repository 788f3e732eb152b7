#pragma once
#include "HttpDownload.h"
#include "LauncherFiles.h"
#include "ProgressDisplay.h"
#include "StagedInstall.h"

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
    // Tells the player on the label, in place of the progress, why the game cannot be had or that the
    // download waits for the network. Called on worker threads.
    virtual void ShowNotice(const std::wstring& text) = 0;
};

namespace TessikSdk {
class Api;
}

// From the publisher's answer to a started game: decides, downloads, unpacks and marks the unpack.
// Each step runs on the worker thread of the step before it; this object must outlive them (the
// launcher window that holds it lives until the process ends).
class InstallFlow {
public:
    // Failed rounds of request, download and unpack before the player is told and the flow stops.
    static const int kMostFailedRounds = 3;

    InstallFlow(const std::string& exeDir, TessikSdk::Api& api, InstallHost& host);

    void OnGetGameSuccCallback(std::string versionName, bool allowUpdate, std::string packageLink,
                               std::string updateLink);
    void OnDownloadStart(int32_t local, int32_t total);
    void OnDownloadProgress(double percent, double total, double done, double speed);
    void OnDownloadSucc(std::string archivePath);
    // The download ended without the package: the player is told why (a full disk, or a package that
    // cannot be had).
    void OnDownloadFail(TessikSdk::DownloadFailure failure);
    // The download waits for the network (true), or goes on (false).
    void OnDownloadWaiting(bool waiting);
    void OnUnzipProgress(double fraction);
    void OnUnzipSucc(std::wstring archivePath);
    void OnUnzipFail(std::wstring archivePath, std::string error);
    // A write to the game's disk failed (full, or a file there refuses writes): the archive is kept.
    void OnUnzipDiskError(std::wstring archivePath, std::string error);

private:
    void Download(const std::string& url);
    void Show(ProgressKind kind, int percent);
    MoveOutcome Install(const std::wstring& staging);
    void FailRound(const std::string& why);

    const LauncherFiles m_files;
    TessikSdk::Api& m_api;
    InstallHost& m_host;
    std::atomic<int> m_failedRounds{0};
    std::atomic<int> m_lastShown{-1};  // kind * 1000 + percent: an unchanged display is not posted again
};
