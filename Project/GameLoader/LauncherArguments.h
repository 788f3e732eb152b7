// Where the loader finds the launcher "vemoqz.exe", and the command line it starts it with.
#pragma once

#include <string>

struct LauncherValues {
    std::wstring source;
    std::wstring tokenLogin;
    std::wstring token;
    std::wstring qzext;
    std::wstring winId;  // the game-centre window the launcher tells when the game ends
    std::wstring typeMode;
};

// "--source=" and the source, always; then " --tokenLogin=", " --token=", " --qzext=", " --winid="
// and " --typeMode=" for the values that are not empty. Each option is one argument of the
// launcher's split, quoted when it must be, so no value can end its option or add another.
std::wstring BuildLauncherCommandLine(const LauncherValues& values);

// The launcher `shortName` + ".exe" in the install folder of the uninstall entry (which ends in a
// backslash), or else beside the loader, in `loaderFolder`. Empty when neither folder is known: the
// bare name would stand for the root of the current drive.
std::wstring LauncherProgramPath(const std::wstring& installDir, const std::wstring& loaderFolder,
                                 const std::wstring& shortName);
