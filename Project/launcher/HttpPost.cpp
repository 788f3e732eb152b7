#include "HttpPost.h"

#include "CurlEasy.h"
#include "DebugLog.h"
#include "DetachedThread.h"

namespace TessikSdk {

namespace {

template <typename Callback, typename Text>
void Call(const Callback& callback, const Text& text)
{
    if (callback)
        callback(text);
}

// The answer is a short JSON text; a server cannot fill the memory with it.
const size_t kMostAnswerBytes = 1u << 20;

// How long the answer may make no progress before the request is given up.
const long kStallSeconds = 60;

}  // namespace

void postWorker(std::string url, std::string body, std::string caFile, long timeLimitSeconds, HttpCallback onSuccess,
                HttpFailureCallback onFailure)
{
    curlkit::CurlEasy curl(caFile);
    if (!curl.IsOpen()) {
        Call(onFailure, std::wstring(L"curl初始化失败。"));
        return;
    }
    std::string answer;
    curl.SetUrl(url);
    curl.SetPostBody(body);
    curl.AddHeader("Content-Type", "application/x-www-form-urlencoded");
    // An answer that stops coming is given up after the stall limit; one that comes a byte at a time
    // meets that limit, so the whole request has a ceiling too.
    curl.SetTransferTimeLimit(timeLimitSeconds);
    curl.SetStallLimit(kStallSeconds);
    curl.CollectBody(answer, kMostAnswerBytes);

    const CURLcode result = curl.Perform();
    if (result != CURLE_OK) {
        DebugLog(std::string("res != CURLE_OK\n") + curl_easy_strerror(result));
        Call(onFailure, std::wstring(kRequestFailedText));
    } else {
        DebugLog(std::string("res == CURLE_OK\n") + curl_easy_strerror(result));
        Call(onSuccess, answer);
        DebugLog(answer);
    }
}

void HttpPost(const std::string& url, const std::string& body, const std::string& caFile, long timeLimitSeconds,
              HttpCallback onSuccess, HttpFailureCallback onFailure)
{
    const bool started =
        StartDetachedThread(L"package request", [url, body, caFile, timeLimitSeconds, onSuccess, onFailure] {
            postWorker(url, body, caFile, timeLimitSeconds, onSuccess, onFailure);
        });
    if (!started)
        Call(onFailure, std::wstring(kRequestFailedText));
}

}  // namespace TessikSdk
