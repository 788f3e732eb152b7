// The command line with which the loader starts the launcher "vemoqz.exe".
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
