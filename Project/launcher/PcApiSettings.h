#pragma once
#include <string>

// Where the publisher's PC API is and how the launcher signs and checks its requests.
struct PcApiSettings {
    std::string baseUrl;  // scheme and host, no trailing slash
    std::string signKey;  // shared with the publisher; never written into a body or a log line
    std::string caFile;   // certificate authorities for https; empty: the system's store
    // The whole package request, answer included. The answer is a short JSON text that never needs
    // this long; a server that drips it out slower than the stall limit notices is given up here.
    long answerTimeLimitSeconds = 120;
};

// The values this build was configured with.
PcApiSettings PcApiSettingsFromBuild();
