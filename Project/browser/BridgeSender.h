// Which pages may use the bridge to the host program. A page of another site, shown in a frame or
// a pop-up, must not be able to start the game with a token of its choosing.
#pragma once

#include <string>
#include <vector>

// True when the frame that sent a bridge call (`frameUrl`, UTF-8) shows an http or https page whose
// host is on `allowedHosts` (compared without regard to case) or is the host of `creationUrl`, the
// address the host program gave the browser when it created it (empty for pop-ups and tools).
bool IsAllowedBridgeSender(const std::string& frameUrl, const std::string& creationUrl,
                           const std::vector<std::string>& allowedHosts);

// The hosts of a list written as "host1;host2" or "host1,host2" (blanks around names ignored).
std::vector<std::string> ReadHostList(const std::string& text);
