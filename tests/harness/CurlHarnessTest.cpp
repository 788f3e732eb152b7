/*
 * Checks that libcurl fetches a known payload from the test servers in three ways: over plain
 * HTTP, with a byte range, and over HTTPS. The HTTPS check runs with each of two TLS back ends and
 * trusts only the CA file given. Get builds a fresh easy handle per request, pins localhost to the
 * loopback address, and collects the body and status into an Answer.
 */
#include <gtest/gtest.h>
#include <curl/curl.h>

#include <cstdlib>
#include <string>

namespace {

struct Answer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

// This is the write callback. It returns the full chunk length, because returning less makes
// libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* answer)
{
    static_cast<Answer*>(answer)->body.append(data, size * count);
    return size * count;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Builds the expected payload.bin content: 4096 copies of 16 characters, 65536 bytes in all.
std::string Payload()
{
    std::string out;
    for (int i = 0; i < 4096; ++i)
        out += "0123456789abcdef";
    return out;
}

// The server's certificate names localhost; pin that name to the loopback address.
std::string ResolveLocalhost(const std::string& server)
{
    const std::string port = server.substr(server.rfind(':') + 1);
    return "localhost:" + port + ":127.0.0.1";
}

Answer Get(const std::string& server, const std::string& path, const std::string& caFile = "",
           const char* range = nullptr)
{
    Answer answer;
    const std::string url = server + path;
    CURL* curl = curl_easy_init();
    curl_slist* resolve = curl_slist_append(nullptr, ResolveLocalhost(server).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // This limits only the connection phase, not the whole transfer.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // With no CA file, libcurl keeps its default trust settings.
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    if (range)
        curl_easy_setopt(curl, CURLOPT_RANGE, range);
    answer.code = curl_easy_perform(curl);
    // The status is read even on failure; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // libcurl uses the resolve list during the transfer, so it is freed only after
    // curl_easy_perform.
    curl_slist_free_all(resolve);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace

TEST(CurlTest, GetsAFileOverHttp)
{
    const Answer answer = Get(Env("VEMO_TEST_HTTP_URL"), "/payload.bin");
    ASSERT_EQ(CURLE_OK, answer.code) << curl_easy_strerror(answer.code);
    EXPECT_EQ(200, answer.status);
    EXPECT_EQ(Payload(), answer.body);
}

TEST(CurlTest, GetsTheRestOfAFileWithARange)
{
    // The range "65000-" asks for byte 65000 through the end, which is the last 536 of 65536
    // bytes, answered with status 206.
    const Answer answer = Get(Env("VEMO_TEST_HTTP_URL"), "/payload.bin", "", "65000-");
    ASSERT_EQ(CURLE_OK, answer.code) << curl_easy_strerror(answer.code);
    EXPECT_EQ(206, answer.status);
    EXPECT_EQ(Payload().substr(65000), answer.body);
}

// Each test runs in its own process, so each can choose the TLS back end before curl starts.
class CurlTlsTest : public testing::TestWithParam<curl_sslbackend> {
protected:
    void SetUp() override
    {
        // curl_global_sslset succeeds only before libcurl has chosen a back end in this process.
        if (curl_global_sslset(GetParam(), nullptr, nullptr) != CURLSSLSET_OK)
            GTEST_SKIP() << "another TLS back end was already chosen in this process";
    }
};

TEST_P(CurlTlsTest, TrustsTheGivenCaAndNothingElse)
{
    const std::string server = Env("VEMO_TEST_HTTPS_URL");
    const Answer trusted = Get(server, "/payload.bin", Env("VEMO_TEST_CA_FILE"));
    ASSERT_EQ(CURLE_OK, trusted.code) << curl_easy_strerror(trusted.code);
    EXPECT_EQ(Payload(), trusted.body);

    const Answer wrong = Get(server, "/payload.bin", Env("VEMO_TEST_WRONG_CA_FILE"));
    // A server certificate that does not chain to the trusted CA must fail verification and
    // deliver no body.
    EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION, wrong.code) << curl_easy_strerror(wrong.code);
    EXPECT_TRUE(wrong.body.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, CurlTlsTest, testing::Values(CURLSSLBACKEND_OPENSSL, CURLSSLBACKEND_SCHANNEL),
                         [](const testing::TestParamInfo<curl_sslbackend>& info) {
                             return info.param == CURLSSLBACKEND_OPENSSL ? "OpenSsl" : "Schannel";
                         });
