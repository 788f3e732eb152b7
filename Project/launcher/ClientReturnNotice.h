#pragma once
#include <windows.h>

#include <string>

// The hand-back when the game ends: the classic game loader beside the launcher is started with the
// single argument {"type":1}, then the game-centre window gets the copy-data message (data value 1,
// no data). A missing loader or window is logged and passed over.
void SendClientReturnNotice(const std::wstring& loaderPath, HWND gameCentre);

// The parameter text that the started program's command-line split turns into {"type":1}.
const wchar_t kClientReturnArgument[] = L"{\\\"type\\\":1}";

// How long the hand-back waits for the game-centre window: a hung window must not keep the launcher.
const UINT kCopyDataTimeoutMs = 5000;
