// Where the engine's diagnostics go: the debugger output and the standard error stream (source
// "engine") unless the program routes them into its own log writer. The settings' log severity
// (or the renderer's log switch) still turns them off altogether.
#pragma once

#include "EngineExport.h"
#include "LogHook.h"

// Returns the hook it replaced; null restores the default.
ENGINE_EXPORT LogHook SetEngineLogHook(LogHook hook);
