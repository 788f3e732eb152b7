// Page addresses that reach the client's windows as messages carrying a heap string, which the
// receiving window owns and frees whatever it does with it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

// The string a message's wParam points to, now owned by the caller; null when there is none.
std::unique_ptr<std::string> TakeMessageText(WPARAM wParam);

// Frees the strings of the messages 1125, 1126, 1128 and 1129 still queued for `window`, which is
// being destroyed: the system drops a destroyed window's messages, and their strings with them.
void FreeQueuedMessageTexts(HWND window);

// True when `address` is exactly the service-help or the update page of the client's settings.
bool IsServicePage(const std::string& address);

// Hands an address in the system code page, or in UTF-8, to the user's browser. Only http and
// https addresses go to the shell; anything else is refused and logged.
void OpenAnsiAddress(const std::string& address);
void OpenUtf8Address(const std::string& address);
