#pragma once
#include <string>

// Where the publisher's PC API is and how the launcher signs and checks its requests.
struct PcApiSettings {
    std::string baseUrl;  // scheme and host, no trailing slash
    std::string signKey;  // shared with the publisher; never written into a body or a log line
    std::string caFile;   // certificate authorities for https; empty: the system's store
};

// The values this build was configured with.
PcApiSettings PcApiSettingsFromBuild();
