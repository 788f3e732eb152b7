/*
 * Uses a fresh libcurl easy handle for each call. The client stores the CA file, the host pins and
 * the time limit, and Get applies them to the new handle before performing the transfer.
 */
#include "HttpGetClient.h"

#include "CurlEasy.h"
#include "VemoSettings.h"

namespace {

const long kMostRedirects = 10;
// Far above any answer the client asks for with a GET; a server cannot fill the memory.
const size_t kMostBodyBytes = 8u << 20;

}  // namespace

HttpGetClient::HttpGetClient() : caFile_(VEMO_HTTP_CA_FILE) {}

HttpGetClient::HttpGetClient(std::string caFile) : caFile_(std::move(caFile)) {}

void HttpGetClient::PinHost(const std::string& hostPortAddress)
{
    pins_.push_back(hostPortAddress);
}

void HttpGetClient::SetTimeLimit(long seconds)
{
    timeLimitSeconds_ = seconds;
}

int HttpGetClient::Get(const std::string& url, std::string& response) const
{
    curlkit::CurlEasy curl(caFile_);
    for (const std::string& pin : pins_) {
        // A pin that cannot be recorded fails the whole request before anything is sent, returning
        // libcurl's out-of-memory code.
        if (!curl.PinHost(pin))
            return CURLE_OUT_OF_MEMORY;
    }
    curl.SetUrl(url);
    curl.FollowRedirects(kMostRedirects);
    // The one limit bounds both the connection and the whole transfer.
    curl.SetConnectTimeLimit(timeLimitSeconds_);
    curl.SetTransferTimeLimit(timeLimitSeconds_);
    curl.CollectBody(response, kMostBodyBytes);
    return curl.Perform();
}
