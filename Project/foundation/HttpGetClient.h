// One blocking HTTP(S) GET with a short time limit, for requests made on a UI thread that must not
// hold the program up when the server is slow or away.
#pragma once

#include <string>
#include <vector>

class HttpGetClient {
public:
    // Servers are trusted through the Windows certificate store; `caFile` (a PEM file) adds trust
    // anchors of its own. Empty by default, from the build's settings.
    HttpGetClient();
    explicit HttpGetClient(std::string caFile);

    // Sends requests for "host:port" to a fixed address instead of resolving the name, given as
    // "host:port:address". The certificate is still checked against the host name.
    void PinHost(const std::string& hostPortAddress);

    // The whole request, connection included, ends after this many seconds; 2 unless changed.
    void SetTimeLimit(long seconds);

    // `url` is UTF-8 and already encoded. The body is appended to `response` whatever the HTTP
    // status. The result is libcurl's: 0 when the transfer completed, 2 when no transfer could be
    // set up, else the failure's code. Redirects are followed, to http and https only. A body
    // past 8 MiB ends the transfer (CURLE_FILESIZE_EXCEEDED).
    int Get(const std::string& url, std::string& response) const;

private:
    std::string caFile_;
    std::vector<std::string> pins_;
    long timeLimitSeconds_ = 2;
};
