#include "GetPalvoGamePackageRequest.h"

namespace TessikSdk {

namespace {
// The game's number at the publisher.
const char kGameId[] = "44";
}  // namespace

GetPalvoGamePackageRequest::GetPalvoGamePackageRequest(PcApiSettings settings, TimestampSource timestamp)
    : BasePcRequest(std::move(settings), std::move(timestamp))
{
    m_params["game_id"] = kGameId;
}

std::string GetPalvoGamePackageRequest::getPath() const
{
    return "/api/Package/getPalvoPackage";
}

}  // namespace TessikSdk
