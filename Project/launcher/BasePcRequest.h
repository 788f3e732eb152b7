#pragma once
#include "PcApiSettings.h"

#include <functional>
#include <map>
#include <string>

namespace TessikSdk {

// A signed form request to the publisher's PC API.
class BasePcRequest {
public:
    using TimestampSource = std::function<std::string()>;

    explicit BasePcRequest(PcApiSettings settings, TimestampSource timestamp);
    virtual ~BasePcRequest() = default;

    virtual std::string getPath() const = 0;

    // The form body: the parameters in key order, "&time=", the time stamp and "&sign=" with the
    // MD5 of all that, "&" and the signing key.
    std::string getPostContent() const;
    std::string getPostUrl() const;

protected:
    std::map<std::string, std::string> m_params;

private:
    PcApiSettings m_settings;
    TimestampSource m_timestamp;
};

}  // namespace TessikSdk
