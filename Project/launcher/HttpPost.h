#pragma once
#include <functional>
#include <string>

namespace TessikSdk {

using HttpCallback = std::function<void(std::string)>;
// A failure's text, shown to the player as it stands.
using HttpFailureCallback = std::function<void(std::wstring)>;

// The player's text when the publisher could not be asked, or answered a failure without words.
const wchar_t kRequestFailedText[] = L"请求后端服务失败。";

// A form POST on a detached worker thread; returns at once. Exactly one of the callbacks is called
// (when it is set): the success callback with the answer's body, whatever its HTTP status, or the
// failure callback with a text when the transfer failed or was not complete within `timeLimitSeconds`.
void HttpPost(const std::string& url, const std::string& body, const std::string& caFile, long timeLimitSeconds,
              HttpCallback onSuccess, HttpFailureCallback onFailure);

// The worker's part, on the calling thread.
void postWorker(std::string url, std::string body, std::string caFile, long timeLimitSeconds, HttpCallback onSuccess,
                HttpFailureCallback onFailure);

}  // namespace TessikSdk
