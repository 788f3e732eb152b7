// What this engine offers beyond the framework's own names: the CA file https pages may also chain
// to. A program calls it from one glue file of its own, so a build against the real framework
// replaces that file alone.
#pragma once

#include "include/internal/cef_string.h"

// A PEM file of trust anchors that https pages may also chain to, beside the Windows store; empty:
// the store alone. Read by CefInitialize, so call it before.
ENGINE_EXPORT void SetEngineHttpsCaFile(const CefString& file);
