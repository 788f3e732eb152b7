#include "HttpPost.h"

#include "CurlTransfer.h"
#include "DebugLog.h"
#include "TextHelpers.h"

#include <system_error>
#include <thread>

namespace TessikSdk {

namespace {

size_t appendResponse(char* data, size_t size, size_t count, void* answer)
{
    static_cast<std::string*>(answer)->append(data, size * count);
    return size * count;
}

void Call(const HttpCallback& callback, const std::string& text)
{
    if (callback)
        callback(text);
}

// The whole transfer may take 10000 seconds: the player can always close the launcher meanwhile.
const long kTransferTimeoutSeconds = 10000;

} // namespace

void postWorker(std::string url, std::string body, std::string caFile, HttpCallback onSuccess,
                HttpCallback onFailure)
{
    CURL* curl = CurlGlobalReady() ? curl_easy_init() : nullptr;
    if (!curl) {
        Call(onFailure, WideToAnsi(L"curl初始化失败。"));
        return;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendResponse);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    SetSecureTransfer(curl, caFile);

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        DebugLog(std::string("res != CURLE_OK\n") + curl_easy_strerror(result));
        Call(onFailure, WideToAnsi(L"请求后端服务失败。"));
    } else {
        DebugLog(std::string("res == CURLE_OK\n") + curl_easy_strerror(result));
        Call(onSuccess, answer);
        DebugLog(answer);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
}

void HttpPost(const std::string& url, const std::string& body, const std::string& caFile,
              HttpCallback onSuccess, HttpCallback onFailure)
{
    try {
        std::thread(postWorker, url, body, caFile, onSuccess, onFailure).detach();
    } catch (const std::system_error& error) {
        DebugLog(error.what());
        Call(onFailure, WideToAnsi(L"请求后端服务失败。"));
    }
}

} // namespace TessikSdk
