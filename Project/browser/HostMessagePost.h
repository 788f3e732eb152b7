// Posting the module's messages to a browser's host window.
#pragma once

#include <windows.h>

#include <string>

// Hands `text` to `window` as a new std::string in wParam, which the receiver deletes. The string
// is freed here when there is no window to take it or the post fails; either is logged as a refusal
// of the browser `browserId` that sent it (its first one written, later ones counted).
void PostStringToHost(HWND window, UINT message, const std::string& text, LPARAM lParam, int browserId);
