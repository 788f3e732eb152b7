// The bridge names pages may call on `external`, each with the browser-process handler that
// carries the call to the host window. Filled once by CefInit in every process, before the engine
// starts any thread, and only read afterwards: renderers use its names, the browser process its handlers.
#pragma once

#include "include/cef_browser.h"
#include "include/cef_values.h"

#include <functional>
#include <map>
#include <string>

typedef std::function<void(CefRefPtr<CefBrowser>, CefRefPtr<CefListValue>)> BridgeHandler;
typedef std::map<std::wstring, BridgeHandler> BridgeMap;

BridgeMap& TheBridgeMap();
