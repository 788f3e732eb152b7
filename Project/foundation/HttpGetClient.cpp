#include "HttpGetClient.h"

#include "VemoSettings.h"

#include <curl/curl.h>

#include <memory>
#include <new>

namespace {

CURLcode CurlReady()
{
    // OpenSSL with the Windows store behaves the same on every system the programs run on; the
    // choice only counts when nobody in the process started libcurl before.
    curl_global_sslset(CURLSSLBACKEND_OPENSSL, nullptr, nullptr);
    return curl_global_init(CURL_GLOBAL_ALL);
}

size_t AppendBody(char* data, size_t size, size_t count, void* response)
{
    try {
        static_cast<std::string*>(response)->append(data, size * count);
        return size * count;
    } catch (const std::bad_alloc&) {
        return 0;  // libcurl ends the transfer with a write failure
    }
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, ListCleanup>;

// False when memory runs out. No items leave the list null, which libcurl reads as none.
bool FillList(const std::vector<std::string>& items, CurlList& list)
{
    for (const std::string& item : items) {
        curl_slist* head = curl_slist_append(list.get(), item.c_str());
        if (!head)
            return false;
        list.release();
        list.reset(head);
    }
    return true;
}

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
    const CURLcode ready = CurlReady();
    if (ready != CURLE_OK)
        return ready;
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl)
        return CURLE_FAILED_INIT;
    CurlList pins;
    if (!FillList(pins_, pins))
        return CURLE_OUT_OF_MEMORY;
    CURL* const handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeLimitSeconds_);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeLimitSeconds_);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    if (!caFile_.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(handle, CURLOPT_RESOLVE, pins.get());
    return curl_easy_perform(handle);
}
