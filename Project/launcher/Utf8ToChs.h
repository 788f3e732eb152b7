#pragma once
#include <string>

// UTF-8 to the Simplified Chinese code page (936), in which the launcher reads the game's commands.
// Empty when the text is not valid UTF-8 or holds a character that code page cannot represent.
std::string Utf8ToChs(const std::string& utf8);
