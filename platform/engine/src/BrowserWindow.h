// The native window of a browser, created on the engine's UI thread with exactly the style,
// caption, place and parent the program asked for.
#pragma once

#include <windows.h>

#include "include/cef_browser.h"

namespace engine {

class Browser;

HWND CreateBrowserWindow(const CefWindowInfo& windowInfo, Browser* browser);

}  // namespace engine
