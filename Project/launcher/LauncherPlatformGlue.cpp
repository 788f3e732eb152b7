/*
 * Sends the window kit's and web control's log lines to one hook.
 */
#include "LauncherPlatformGlue.h"

#include "WebControlLog.h"

#include <UIlib.h>

void RouteLayerLogs(LogHook hook)
{
    DuiLib::SetUILogHook(hook);
    webcontrol::SetWebControlLogHook(hook);
}
