// The browser process's side of the application.
#pragma once

#include "include/cef_base.h"

class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
public:
    // Engine UI thread, once, when the engine is ready for browsers.
    virtual void OnContextInitialized() {}
};
