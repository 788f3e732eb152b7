#pragma once
#include <string>
#include <vector>

// The values the game is started with; narrow texts in the OEM code page, as the launcher read them
// from its own command line, except the program's path, which is in the ANSI code page.
struct GameLaunchValues {
    std::string exePath;
    std::string token;
    std::string source;
    std::string qzext;
    std::string device;
    std::string serverId;
};

struct GameCommandLine {
    std::wstring text;                 // what the game receives: at most kGameCommandLineLimit characters
    std::wstring masked;               // the same with the token's place showing only its length
    std::vector<std::string> refused;  // keys whose value was left out
};

const size_t kGameCommandLineLimit = 2047;

// The game's address of the launcher's local WebSocket.
const char kGameSocketAddress[] = "ws://127.0.0.1:66/vemo/Palvo";

// "<exe> web_socket=...,token=...,source=...,qzext=...,device=...,serverid=...,gkey=vemo". The format
// has no escape: a value holding a comma, a blank, a tab, a double quote or a control character could
// end its own key or add another, so its place stays empty and its key is listed in `refused`.
GameCommandLine BuildGameCommandLine(const GameLaunchValues& values);
