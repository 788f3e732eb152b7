/*
 * Runs HttpGetClient against a local test server whose URLs, ports and CA files come from
 * environment variables read through TestEnv. Most tests use TestServerClient; the others build a
 * client by hand to pin a host name to the loopback address. Get returns the curl result code and
 * fills the response only with a body that arrived. It follows redirects and accepts only http and
 * https. It ends a stalled transfer at its time limit and rejects a certificate for another name
 * or from an untrusted authority.
 */
#include "HttpGetClient.h"
#include "TestServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

std::string Https(const std::string& path)
{
    // Appends the path to the base HTTPS URL from VEMO_TEST_HTTPS_URL, so each test reaches the
    // same server.
    return TestEnv("VEMO_TEST_HTTPS_URL") + path;
}

}  // namespace

TEST(HttpGetClientTest, CollectsThePage)
{
    std::string response;
    EXPECT_EQ(CURLE_OK, TestServerClient().Get(Https("/hello"), response));
    EXPECT_EQ("hello", response);
}

TEST(HttpGetClientTest, PlainHttpToo)
{
    std::string response;
    EXPECT_EQ(CURLE_OK, TestServerClient().Get(TestEnv("VEMO_TEST_HTTP_URL") + "/hello", response));
    EXPECT_EQ("hello", response);
}

TEST(HttpGetClientTest, ErrorStatusStillCompletes)
{
    std::string response;
    // An error status is still a finished transfer: the result is CURLE_OK and the error page's
    // body is kept, so callers must judge the page themselves.
    EXPECT_EQ(CURLE_OK, TestServerClient().Get(Https("/missing"), response));
    EXPECT_EQ("no such page", response);
}

TEST(HttpGetClientTest, FollowsRedirects)
{
    std::string response;
    EXPECT_EQ(CURLE_OK, TestServerClient().Get(Https("/redirect"), response));
    EXPECT_EQ("hello", response);
}

TEST(HttpGetClientTest, OnlyHttpAndHttps)
{
    std::string response;
    // A redirect that leads to ftp is refused just like a direct ftp URL, and the response stays
    // empty both times.
    EXPECT_EQ(CURLE_UNSUPPORTED_PROTOCOL, TestServerClient().Get(Https("/redirect-ftp"), response));
    EXPECT_EQ(CURLE_UNSUPPORTED_PROTOCOL, TestServerClient().Get("ftp://127.0.0.1/hello", response));
    EXPECT_EQ("", response);
}

TEST(HttpGetClientTest, StalledServerEndsAtTheTimeLimit)
{
    HttpGetClient client(TestEnv("VEMO_TEST_CA_FILE"));
    // PinHost takes curl's host:port:address form, so localhost on the test port resolves to
    // 127.0.0.1.
    client.PinHost("localhost:" + TestHttpsPort() + ":127.0.0.1");
    std::string response;
    // The server stalls for 10 s: ending well before that shows the 2-second limit, not the server.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CURLE_OPERATION_TIMEDOUT, client.Get(Https("/stall"), response));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ("", response);
}

TEST(HttpGetClientTest, CertificateForAnotherNameFails)
{
    HttpGetClient client = TestServerClient();
    // The name resolves to the test server, so only the certificate's name check can make the
    // request fail.
    client.PinHost("wrong.vemoland.test:" + TestHttpsPort() + ":127.0.0.1");
    std::string response;
    EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION,
              client.Get("https://wrong.vemoland.test:" + TestHttpsPort() + "/hello", response));
    EXPECT_EQ("", response);
}

TEST(HttpGetClientTest, UntrustedCertificateFails)
{
    // Both a CA file that did not sign the server's certificate and an empty CA path must fail
    // verification, so an unset CA file does not skip the check.
    for (const std::string& caFile : {TestEnv("VEMO_TEST_WRONG_CA_FILE"), std::string()}) {
        std::string response;
        EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION, TestServerClient(caFile).Get(Https("/hello"), response)) << caFile;
        EXPECT_EQ("", response);
    }
}
