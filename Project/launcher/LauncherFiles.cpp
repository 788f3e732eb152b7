/*
 * For exeDir "C:\L": archive "C:\L\vemo.cache", game "C:\L\vemo\Game.exe".
 */
#include "LauncherFiles.h"

LauncherFiles LauncherFilesIn(const std::string& exeDir)
{
    const std::string gameDir = exeDir + "\\vemo";
    return LauncherFiles{exeDir, gameDir + ".cache", gameDir, gameDir + "\\Game.exe", exeDir + "\\tk7zxa.dll"};
}
