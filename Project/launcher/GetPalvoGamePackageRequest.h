#pragma once
#include "BasePcRequest.h"
#include "PcTimestamp.h"

namespace TessikSdk {

// Asks which package of the game the launcher should fetch.
class GetPalvoGamePackageRequest : public BasePcRequest {
public:
    explicit GetPalvoGamePackageRequest(PcApiSettings settings, TimestampSource timestamp = MakeTimestamp);

    std::string getPath() const override;
};

}  // namespace TessikSdk
