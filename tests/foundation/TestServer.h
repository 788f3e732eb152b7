// Where the test's stand-in server runs (tests/support/with_server.py) and how to reach it.
#pragma once

#include "HttpGetClient.h"

#include <cstdlib>
#include <string>

inline std::string TestEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "localhost:PORT" of the HTTPS server.
inline std::string TestHttpsHost()
{
    const std::string url = TestEnv("VEMO_TEST_HTTPS_URL");
    return url.substr(url.find("://") + 3);
}

inline std::string TestHttpsPort()
{
    const std::string host = TestHttpsHost();
    return host.substr(host.rfind(':') + 1);
}

// A client that trusts `caFile` and finds the server's names at the loopback address only. Its time
// limit leaves room for a machine busy with other tests.
inline HttpGetClient TestServerClient(const std::string& caFile = TestEnv("VEMO_TEST_CA_FILE"))
{
    HttpGetClient client(caFile);
    client.PinHost("localhost:" + TestHttpsPort() + ":127.0.0.1");
    client.SetTimeLimit(60);
    return client;
}
