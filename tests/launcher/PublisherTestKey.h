// The signing key the stand-in publisher checks by default (tests/stand-ins/publisher).
#pragma once

#include "PcApiSettings.h"

#include <string>

inline const char kPublisherTestKey[] = "vemoland-stand-in-signing-key-32";

inline PcApiSettings TestSettings(std::string baseUrl, std::string caFile = std::string())
{
    return {std::move(baseUrl), kPublisherTestKey, std::move(caFile)};
}
