// One libcurl transfer: the owner of its easy handle and of the lists handed to it.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace curlkit {

struct TransferCallbacks;

// Made with the secure defaults: http and https only, for redirects too (which are not followed
// unless asked); TLS peer and host name verified; no signals. Options a transfer needs beyond
// those have a call each below. The functions given for the body, the headers and the progress run
// inside libcurl's C callbacks: anything they throw ends the transfer instead of crossing into C.
class CurlEasy {
public:
    // Takes bytes of the body or one header line; taking fewer than given ends the transfer.
    using DataFunction = std::function<size_t(const char* data, size_t bytes)>;
    // Bytes expected (0 while unknown) and received in this transfer; false ends it.
    using ProgressFunction = std::function<bool(curl_off_t expected, curl_off_t received)>;

    // Starts libcurl for this module when needed. `caFile` is a PEM file of trust anchors, in the
    // ANSI code page as the C runtime opens it; empty: the Windows store alone (see TlsBackend).
    explicit CurlEasy(const std::string& caFile = std::string());
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // False when libcurl could not start or gave no handle; Perform then returns why.
    bool IsOpen() const;

    void SetUrl(const std::string& url);
    // Seconds until the connection is given up (unset: libcurl's 300), and until the whole
    // transfer is (unset: never).
    void SetConnectTimeLimit(long seconds);
    void SetTransferTimeLimit(long seconds);
    // A server that sends nothing for this many seconds is taken as gone.
    void SetStallLimit(long seconds);
    void FollowRedirects(long most);
    void SetMethod(const std::string& method);
    // The request asks for the whole answer but only its headers are read.
    void HeadersOnly();
    // A form POST of `body`, copied.
    void SetPostBody(const std::string& body);
    // Refused (false) when the name is empty or holds a colon, or either part a line break, which
    // could add headers or requests of its own. An empty value is sent as such.
    bool AddHeader(const std::string& name, const std::string& value);
    // Connects "host:port" to a fixed address instead of resolving the name, given as
    // "host:port:address". The certificate is still checked against the host name. False: no memory.
    bool PinHost(const std::string& hostPortAddress);
    // "from-" or "from-to" in bytes.
    void SetRange(const std::string& range);
    // The most libcurl reads from the connection at once (its own buffer, at most 10 MiB).
    void SetReceiveBuffer(long bytes);
    // The connection's socket receive buffer, set before it connects (unset: the system's, which
    // may grow with the transfer or not). A size the system refuses leaves the system's.
    void SetSocketReceiveBuffer(int bytes);

    // Appends the body to `body`, which must outlive the transfer. A body that would grow past
    // `most` bytes ends the transfer with CURLE_FILESIZE_EXCEEDED, and what came is kept.
    void CollectBody(std::string& body, size_t most);
    void OnBody(DataFunction take);
    void OnHeader(DataFunction take);
    void OnProgress(ProgressFunction progress);

    // libcurl's result; the reason the handle could not be made when it was not.
    CURLcode Perform();

    // After Perform: the last answer's HTTP status (0 when none came), the address it came from,
    // its length (-1 when not named) and the average speed in bytes per second.
    long ResponseCode() const;
    std::string EffectiveUrl() const;
    // After Perform without FollowRedirects: the whole address a 3xx answer's Location names,
    // resolved against the address asked; empty for any other answer.
    std::string RedirectUrl() const;
    curl_off_t ContentLength() const;
    curl_off_t DownloadSpeed() const;
    // libcurl's detailed text for a failed Perform, else its general text for `code`.
    std::string ErrorText(CURLcode code) const;

private:
    CURLcode openResult_ = CURLE_OK;
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* pins_ = nullptr;
    std::unique_ptr<TransferCallbacks> callbacks_;
    char errorText_[CURL_ERROR_SIZE] = "";
};

}  // namespace curlkit
