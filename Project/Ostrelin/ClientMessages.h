// The messages the client's own windows send one another. The browser module's messages to its
// host window (load end, refused pop-up, the two page calls) are the module's (CefHostMessages.h).
#pragma once

#include "CefHostMessages.h"

#include <windows.h>

// wParam: a new std::string with a page address in the ANSI code page, owned by the receiver;
// only the service-help and update pages are opened.
const UINT WM_CLIENT_OPEN_SERVICE_URL = WM_USER + 101;
// A child browser window's page has loaded and shows (wParam 1001): to its owner.
const UINT WM_CLIENT_READY = WM_USER + 103;
// The floating close buttons ask their window to minimise, or to close the client.
const UINT WM_CLIENT_MINIMIZE = WM_USER + 106;
const UINT WM_CLIENT_CLOSE_ALL = WM_USER + 107;
// A download ended: wParam 0 when the file is complete under its name, 1 when it failed. After a
// newer loader has been downloaded the sign-in window starts the game with it.
const UINT WM_CLIENT_DOWNLOAD_DONE = WM_USER + 111;
// wParam: the percentage of a download received so far, posted when it grows.
const UINT WM_CLIENT_DOWNLOAD_PROGRESS = WM_USER + 112;
