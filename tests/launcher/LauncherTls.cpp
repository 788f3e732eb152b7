// Test programs of the launcher's transfers start libcurl as the launcher does, with Windows' own
// TLS, so the tests meet the back end that ships.
#include "CurlGlobal.h"

#include <gtest/gtest.h>

namespace {

class LauncherTls : public testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(CURLE_OK, curlkit::StartCurl(curlkit::TlsBackend::Schannel)); }
};

const testing::Environment* const kLauncherTls = testing::AddGlobalTestEnvironment(new LauncherTls);

}  // namespace
