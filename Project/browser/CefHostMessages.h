// Window messages the browser module posts to the host window of a browser. Messages carrying a
// string hand it over: the receiver deletes the std::string once read, whatever it does with it.
#pragma once

#include <windows.h>

// The main frame finished loading. wParam: the browser's identifier.
const UINT WM_CEF_LOAD_END = WM_USER + 100;
// A pop-up was refused. wParam: new std::string with its address in UTF-8; lParam: the opener's identifier.
const UINT WM_CEF_POPUP_URL = WM_USER + 102;
// The page called external.CefOderRequest. wParam: new std::string with its text in the ANSI code page.
const UINT WM_CEF_ODER_REQUEST = WM_USER + 104;
// The page called external.Cef_Function. wParam: new std::string with its JSON text in the ANSI code page.
const UINT WM_CEF_FUNCTION = WM_USER + 105;
