#pragma once
#include <string>

// The launcher's own files beside its program, all paths in the system code page.
struct LauncherFiles {
    std::string exeDir;   // the launcher's folder, no trailing backslash
    std::string archive;  // the downloaded package, resumed from its current length
    std::string gameDir;  // where the package is unpacked; holds the "unzip_succ" mark
    std::string exePath;  // the game program
    std::string plugin;   // the 7-Zip extraction library, written from the launcher's resource
};

LauncherFiles LauncherFilesIn(const std::string& exeDir);
