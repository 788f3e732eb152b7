#pragma once
#include <string>

// What the game asks of the launcher over its WebSocket: a JSON object whose "cmd" is "pay" (with the
// pay page's address in "param"."url") or "game_exit". Anything else asks for nothing.
struct GameCommand {
    enum class Kind { None, Pay, GameExit };
    Kind kind = Kind::None;
    std::string payUrl;  // "param"."url" of "pay"; empty when missing
};

// Reads one message text (code page 936). Never throws: a text that is not such an object, or whose
// members have types that cannot be read as text, gives Kind::None.
GameCommand ReadGameCommand(const std::string& text);
