// What the launcher asks of its window kit and web control beyond the real libraries' names: their
// diagnostics in the launcher's own log. Only this file reaches for those; a build against the
// real libraries replaces it.
#pragma once

#include "LogHook.h"

// The kit's and the web control's lines go to `hook`.
void RouteLayerLogs(LogHook hook);
