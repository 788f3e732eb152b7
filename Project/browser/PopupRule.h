// Which pop-ups the engine may open: only the sign-in service's page.
#pragma once

#include <string>

// True when `target` (UTF-8) has the scheme, host and port of `signInUrl` and the same path, a
// trailing "/" at most added; any query or fragment. Where the sign-in address merely occurs in the
// target (in its query, say), the path only begins with it, or the target carries a user name or
// password, the target is someone else's page and this is false.
bool IsSignInPopup(const std::string& target, const std::string& signInUrl);
