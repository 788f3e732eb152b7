/*
 * Hands the CA file path straight to the engine's own setting.
 */
#include "BrowserPlatformGlue.h"

#include "engine/EngineExtras.h"

void UseBrowserCaFile(const std::string& caFile)
{
    SetEngineHttpsCaFile(caFile);
}
