#include "InstallDecision.h"

// The first matching rule wins: no game, an unfinished unpack, the same version, an allowed update.
InstallAction DecideInstall(const std::string& localVersion, bool unpackFinished, const std::string& versionName,
                            bool allowUpdate)
{
    if (localVersion.empty())
        return InstallAction::DownloadPackage;
    if (!unpackFinished)
        return InstallAction::DownloadPackageAfresh;
    if (localVersion == versionName)
        return InstallAction::StartGame;
    return allowUpdate ? InstallAction::DownloadUpdate : InstallAction::DownloadPackage;
}
