// The JSON texts the loader logs (its command JSON, the page's requests), with what must not reach
// the log left out as the loader's own JSON reader reads the text: a text-level search for "token"
// would miss a member written {"\u0074oken":...}, which the reader takes as the token.
#pragma once

#include <string>

// `text` (in the ANSI code page, as ParseLoaderJson is given it) read by ParseLoaderJson and
// written back compact, without comments, with the value of every member named "token" or "qzext",
// at any depth, replaced by a note of its length. A text that the reader does not take is not
// written at all: only its length and a note say it was there.
std::wstring MaskLoaderJson(const std::string& text);
