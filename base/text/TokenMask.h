// The player's token must never reach a log line or the debugger output.
#pragma once

#include <string>

// The text with every token value left out: the value of each "token" member of a JSON text (also
// when the text is not valid JSON, or is cut short), and everything after the first "--token=" of a
// command-line text, and the value of each "token" key in an address's query. "tokenLogin" and
// other members and keys stay as they are. This reads the text, not JSON: a JSON text that a program
// parses is masked by parsing it as that program does, since "\u0074oken" is "token" to a parser.
std::wstring MaskToken(const std::wstring& text);

// For a line that names the token itself: a mask that shows only its length in characters.
std::wstring MaskTokenValue(const std::wstring& token);
