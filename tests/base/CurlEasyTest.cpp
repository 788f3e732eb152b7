// The libcurl module against the loopback stand-in of curlkit_handler.py.
#include "CurlEasy.h"
#include "CurlGlobal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// An unset variable gives empty text rather than a null pointer.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Http(const std::string& path)
{
    return Env("VEMO_TEST_HTTP_URL") + path;
}

std::string Https(const std::string& path)
{
    return Env("VEMO_TEST_HTTPS_URL") + path;
}

// The server's certificate names localhost: that name goes to the loopback address only.
void PinLocalhost(curlkit::CurlEasy& curl)
{
    const std::string https = Env("VEMO_TEST_HTTPS_URL");
    // Builds host:port:address from the port after the last colon, so an HTTPS address ending in
    // :8443 gives localhost:8443:127.0.0.1.
    curl.PinHost("localhost:" + https.substr(https.rfind(':') + 1) + ":127.0.0.1");
}

struct Fetched {
    CURLcode code = CURLE_OK;
    std::string body;
};

using Prepare = std::function<void(curlkit::CurlEasy&)>;

// Every fetch gets the same setup: CA file, pinned localhost, up to five redirects, 30 s to
// connect, 60 s overall and a body capped at most bytes; prepare runs after these defaults, just
// before Perform.
Fetched Fetch(const std::string& url, size_t most, const Prepare& prepare = Prepare(),
              const std::string& caFile = Env("VEMO_TEST_CA_FILE"))
{
    curlkit::CurlEasy curl(caFile);
    PinLocalhost(curl);
    curl.SetUrl(url);
    curl.FollowRedirects(5);
    curl.SetConnectTimeLimit(30);
    curl.SetTransferTimeLimit(60);
    Fetched fetched;
    curl.CollectBody(fetched.body, most);
    if (prepare)
        prepare(curl);
    fetched.code = curl.Perform();
    return fetched;
}

}  // namespace

TEST(CurlEasyTest, OnlyHttpAndHttpsEvenAfterARedirect)
{
    // The redirect cases show the scheme rule holds for each target a redirect leads to, not only
    // for the first address.
    const struct {
        const char* name;
        std::string url;
        bool refused;
    } cases[] = {
        {"plain http", Http("/small"), false},
        {"https", Https("/small"), false},
        {"file address", "file:///C:/windows/win.ini", true},
        {"ftp address", "ftp://127.0.0.1/small", true},
        {"redirect to a file", Http("/to-file"), true},
        {"redirect to ftp", Https("/to-ftp"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // /small answers with 100 bytes of 's', which is what any fetch that is not refused must
        // hold.
        const Fetched fetched = Fetch(c.url, 1000);
        // A scheme libcurl lacks may already fail as an address it cannot read.
        const bool refused = fetched.code == CURLE_UNSUPPORTED_PROTOCOL || fetched.code == CURLE_URL_MALFORMAT;
        EXPECT_EQ(c.refused, refused) << curl_easy_strerror(fetched.code);
        EXPECT_EQ(c.refused ? std::string() : std::string(100, 's'), fetched.body);
    }
}

TEST(CurlEasyTest, BodyStopsAtItsCap)
{
    // A declared length above the cap fails with no bytes kept, while an undeclared length fails
    // only after up to most bytes have been kept.
    const struct {
        const char* name;
        const char* path;
        size_t most;
        CURLcode code;
        size_t bodyBytes;  // for a refused body: at most this many kept
    } cases[] = {
        {"below the cap", "/small", 1000, CURLE_OK, 100},
        {"exactly the cap", "/small", 100, CURLE_OK, 100},
        {"named length above the cap", "/named-large", 1000, CURLE_FILESIZE_EXCEEDED, 0},
        {"unnamed length above the cap", "/unnamed-large", 1000, CURLE_FILESIZE_EXCEEDED, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fetched fetched = Fetch(Http(c.path), c.most);
        EXPECT_EQ(c.code, fetched.code) << curl_easy_strerror(fetched.code);
        // Only a successful body has an exact size; a refused one may hold fewer bytes than the
        // bound.
        if (c.code == CURLE_OK)
            EXPECT_EQ(c.bodyBytes, fetched.body.size());
        else
            EXPECT_LE(fetched.body.size(), c.bodyBytes);
    }
}

TEST(CurlEasyTest, AnExceptionInACallbackEndsTheTransfer)
{
    // Each thrown exception must end the transfer with libcurl's error for that callback: a write
    // error for body or header, an abort for progress.
    const struct {
        const char* name;
        Prepare prepare;
        CURLcode code;
    } cases[] = {
        {"body",
         [](curlkit::CurlEasy& curl) {
             curl.OnBody([](const char*, size_t) -> size_t { throw std::runtime_error("body"); });
         },
         CURLE_WRITE_ERROR},
        {"header",
         [](curlkit::CurlEasy& curl) {
             curl.OnHeader([](const char*, size_t) -> size_t { throw std::runtime_error("header"); });
         },
         CURLE_WRITE_ERROR},
        {"progress",
         [](curlkit::CurlEasy& curl) {
             curl.OnProgress([](curl_off_t, curl_off_t) -> bool { throw std::runtime_error("progress"); });
         },
         CURLE_ABORTED_BY_CALLBACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fetched fetched = Fetch(Http("/small"), 1000, c.prepare);
        EXPECT_EQ(c.code, fetched.code) << curl_easy_strerror(fetched.code);
    }
}

TEST(CurlEasyTest, HeadersThatCouldAddLinesAreRefused)
{
    // A refused header is left out of the request, so the echo endpoint answers none; an empty
    // value is still accepted.
    const struct {
        const char* name;
        std::string headerName;
        std::string value;
        bool accepted;
        std::string seen;  // by the server
    } cases[] = {
        {"plain", "X-Probe", "1", true, "X-Probe: 1"},
        {"empty value", "X-Probe", "", true, "X-Probe: "},
        {"empty name", "", "1", false, "none"},
        {"colon in the name", "X-Probe: 2", "1", false, "none"},
        {"line break in the value", "X-Probe", "1\r\nX-Other: 2", false, "none"},
        {"line feed in the name", "X\nProbe", "1", false, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        const Fetched fetched = Fetch(Http("/echo-header"), 1000, [&](curlkit::CurlEasy& curl) {
            accepted = curl.AddHeader(c.headerName, c.value);
        });
        EXPECT_EQ(c.accepted, accepted);
        EXPECT_EQ(CURLE_OK, fetched.code) << curl_easy_strerror(fetched.code);
        EXPECT_EQ(c.seen, fetched.body);
    }
}

TEST(CurlGlobalTest, TheFirstBackendStaysForTheModule)
{
    // Only the first StartCurl in a process picks the TLS back end, so exactly one of the two
    // calls succeeds and the other gives CURLE_SSL_ENGINE_SETFAILED, whichever comes first.
    const CURLcode openSsl = curlkit::StartCurl(curlkit::TlsBackend::OpenSsl);
    const CURLcode schannel = curlkit::StartCurl(curlkit::TlsBackend::Schannel);
    ASSERT_NE(openSsl == CURLE_OK, schannel == CURLE_OK);
    EXPECT_EQ(CURLE_SSL_ENGINE_SETFAILED, openSsl == CURLE_OK ? schannel : openSsl);
}

// ctest runs each test in a process of its own, so each back end gets its own start.
class CurlEasyTlsTest : public testing::TestWithParam<curlkit::TlsBackend> {
protected:
    void SetUp() override
    {
        // If another test in this process already started libcurl with the other back end, the
        // case is skipped rather than failed.
        if (curlkit::StartCurl(GetParam()) != CURLE_OK)
            GTEST_SKIP() << "libcurl already runs with the other back end in this process";
    }
};

TEST_P(CurlEasyTlsTest, TrustsTheGivenAuthorityAndRefusesAnother)
{
    // The same request to the same server succeeds with the given CA file and fails verification
    // with another, keeping no body.
    const Fetched trusted = Fetch(Https("/small"), 1000, Prepare(), Env("VEMO_TEST_CA_FILE"));
    EXPECT_EQ(CURLE_OK, trusted.code) << curl_easy_strerror(trusted.code);
    const Fetched wrong = Fetch(Https("/small"), 1000, Prepare(), Env("VEMO_TEST_WRONG_CA_FILE"));
    EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION, wrong.code) << curl_easy_strerror(wrong.code);
    EXPECT_EQ("", wrong.body);
}

INSTANTIATE_TEST_SUITE_P(Backends, CurlEasyTlsTest,
                         testing::Values(curlkit::TlsBackend::OpenSsl, curlkit::TlsBackend::Schannel),
                         [](const testing::TestParamInfo<curlkit::TlsBackend>& info) {
                             // Names the generated cases after their back end.
                             return info.param == curlkit::TlsBackend::OpenSsl ? "OpenSsl" : "Schannel";
                         });
