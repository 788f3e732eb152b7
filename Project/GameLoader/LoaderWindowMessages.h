// The window messages of the loader's main window, and the two it sends to the game centre.
#pragma once

#include <windows.h>

const UINT UM_DOWNLOAD_TIP_TIMER = 1124;  // a timer id: the download tip's dots advance
const UINT UM_TRAY_NOTIFY = 1126;         // lParam WM_RBUTTONDOWN: the exit menu
const UINT UM_PAGE_READY = 1128;          // a document completed without a navigation error
const UINT UM_PAGE_MINIMIZE = 1129;       // page request "min_wnd"
const UINT UM_PAGE_CLOSE = 1130;          // page request "close_wnd"
const UINT UM_PAGE_OPEN_GAME = 1131;      // page request "open_game"; wParam: a new std::string, the receiver's
const UINT UM_PAGE_DRAG = 1132;           // page request "wnd_mousemove"
const UINT UM_BRING_TO_FRONT = 1133;      // a second loader instance
const UINT UM_UNPACK_DONE = 1134;         // wParam 0: unpacked
const UINT UM_DOWNLOAD_DONE = 1135;
const UINT UM_DOWNLOAD_PROGRESS = 1136;  // wParam: a percentage
const UINT UM_NETWORK_ERROR = 1137;      // the game page's server could not be reached

// To the game-centre window named by "--gameMgrId=".
const UINT UM_GAME_START_FAILED = 1347;
const UINT UM_LOADER_STARTED = 1348;
