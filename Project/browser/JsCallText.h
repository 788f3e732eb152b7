// The script line that calls a page's global function with one text.
#pragma once

#include <string>

// The longest script line the host may have run, in wide characters.
const size_t kMaxJsCallLength = 20479;

// "name('argument');" with the argument written as a single-quoted script string (backslash,
// quote, line breaks and the two script line separators escaped), so the function receives exactly
// the argument. Empty when `name` is not a script identifier or the line would exceed kMaxJsCallLength:
// a longer call is refused whole rather than cut into a different one.
std::wstring ComposeJsCall(const std::wstring& name, const std::wstring& argument);
