#include "CurlTransfer.h"

bool CurlGlobalReady()
{
    // The back end can only be chosen before the first initialisation, and that is not thread-safe:
    // a function-local static runs it exactly once, whichever thread comes first.
    static const bool ready = [] {
        curl_global_sslset(CURLSSLBACKEND_SCHANNEL, nullptr, nullptr);
        return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    return ready;
}

void SetSecureTransfer(CURL* curl, const std::string& caFile)
{
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
}
