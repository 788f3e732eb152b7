// The game page's requests to the loader: page script calls external.g_callCppFunc with a JSON
// text whose member "funcation_name" names the request, and the loader's main window carries it out
// when it handles the message posted here.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

const DISPID DISPID_CALLCPPFUNC = 1000;

// Posts the message of a known request to `owner` ("open_game" with a new std::string holding the
// whole request in the ANSI code page, owned by the receiver). Returns the page's answer, "{}".
std::wstring CallCppFunc(HWND owner, const std::wstring& request);
