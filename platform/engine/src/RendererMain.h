// The renderer sub-process: the program's own executable started again with --type=renderer.
#pragma once

#include "include/cef_app.h"

namespace engine {

// Switches by which a browser process tells its renderer which browser it serves and where its pipes are.
extern const char kBrowserIdSwitch[];
extern const char kPipeInSwitch[];
extern const char kPipeOutSwitch[];
extern const char kLogOffSwitch[];

enum RendererExitCode {
    kRendererEnded = 0,
    kRendererBadSwitches = 2,
};

// Serves the browser until the browser process closes the pipe.
int RunRenderer(CefRefPtr<CefCommandLine> commandLine, CefRefPtr<CefApp> application);

}  // namespace engine
