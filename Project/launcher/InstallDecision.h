#pragma once
#include <string>

// What the launcher does with the publisher's answer, from the installed game's version and the mark
// its last unpack left.
enum class InstallAction {
    StartGame,
    DownloadPackage,        // no game yet: fetch the full package, resuming what an earlier run left
    DownloadPackageAfresh,  // the last unpack did not finish: drop the archive and fetch it all again
    DownloadUpdate,
};

// localVersion: the game program's file version, empty when there is none. unpackFinished: the game
// folder's "unzip_succ" mark reads "1" (only looked at when there is a game).
InstallAction DecideInstall(const std::string& localVersion, bool unpackFinished, const std::string& versionName,
                            bool allowUpdate);
