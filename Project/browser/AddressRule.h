// Which addresses the module's browsers do not load at all, as a page, a frame or a pop-up.
#pragma once

#include <string>

// True when `url` (UTF-8) is an http or https address that carries a user name or password: the
// part before "@" is where one host is dressed up as another ("https://allowed\x@other.test/").
bool IsRefusedAddress(const std::string& url);
