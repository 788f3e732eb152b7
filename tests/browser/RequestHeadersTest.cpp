// The headers every request of the browser carries on the wire.
#include <VemoSettings.h>

#include <regex>
#include <string>

#include "VistrelTestHost.h"

namespace {

TEST_F(VistrelTest, EveryRequestCarriesTheSevenHeaders)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/headers.html")));
    std::vector<std::string> headers;
    for (int i = 0; i < 7; ++i) {
        PostedMessage m;
        ASSERT_TRUE(host_.Take([](const PostedMessage& p) { return p.message == WM_CEF_FUNCTION; }, &m));
        headers.push_back(m.text);
    }
    const std::regex version(R"((cefVersion|version)=\d+\.\d+\.\d+\.\d+)");
    EXPECT_EQ("Access-Control-Allow-Origin=*", headers[0]);
    EXPECT_TRUE(std::regex_match(headers[1], version)) << headers[1];
    // The client's file version: the launcher's program stands in the test's folder under that name.
    EXPECT_EQ("version=" VEMO_TEST_CLIENT_VERSION, headers[2]);
    EXPECT_TRUE(std::regex_match(headers[3], std::regex("guid=([0-9A-F]{32}|error)"))) << headers[3];
    EXPECT_EQ("zcid=" + headers[3].substr(5), headers[4]);
    EXPECT_EQ("channel=40022", headers[5]);
    EXPECT_EQ("product=QZZarn", headers[6]);
}

}  // namespace
