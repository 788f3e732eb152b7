// What this engine offers beyond the framework's own names: the CA file https pages may also chain
// to, and where its diagnostics go. Programs call these from one glue file of their own, so a build
// against the real framework replaces that file alone.
#pragma once

#include "LogHook.h"
#include "include/internal/cef_string.h"

// A PEM file of trust anchors that https pages may also chain to, beside the Windows store; empty:
// the store alone. Read by CefInitialize, so call it before.
ENGINE_EXPORT void SetEngineHttpsCaFile(const CefString& file);

// The engine's diagnostics go to the debugger output and the standard error stream (source
// "engine") unless the program routes them into its own log writer; the settings' log severity
// (or the renderer's log switch) still turns them off altogether. Returns the hook it replaced;
// null restores the default.
ENGINE_EXPORT LogHook SetEngineLogHook(LogHook hook);
