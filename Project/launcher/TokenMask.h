#pragma once
#include <string>

// What the debugger output shows in place of the player's token: only its length in characters.
std::string MaskToken(const std::string& token);
