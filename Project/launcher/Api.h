#pragma once
#include "HttpDownload.h"
#include "PcApiSettings.h"

#include <functional>
#include <string>

namespace TessikSdk {

// The front of the publisher's PC API: starts the package request and hands its answer to the
// callbacks, on the request's own thread.
class Api {
public:
    using PackageCallback =
        std::function<void(std::string versionName, bool allowUpdate, std::string packageLink, std::string updateLink)>;
    // The text is the player's to read: it stays wide from the answer to the window.
    using FailureCallback = std::function<void(std::wstring text)>;

    explicit Api(PcApiSettings settings);

    // Returns at once; the answer ends in exactly one of the two callbacks (an empty one is skipped).
    void requestGamePackage();

    void onGetPackageSucc(std::string answer);
    void onGetPackageFail(std::wstring text);

    // Fetches `url` into `path` on a worker of its own, resuming what the file holds; returns at once.
    // `fail` hears of a package that cannot be had (no size to be learnt, not http or https) or of a
    // disk that refused a write, `waiting`
    // of attempts that have brought nothing for a few minutes and of bytes that come again after that.
    void downloadFile(const std::string& url, const std::string& path, HttpDownload::StartCallback start,
                      HttpDownload::ProgressCallback progress, HttpDownload::SuccCallback succ,
                      HttpDownload::FailCallback fail = nullptr, HttpDownload::WaitingCallback waiting = nullptr);

    // The first four callbacks are set by the launcher for its log, or not at all; none is called.
    std::function<void()> m_CallBack1;
    FailureCallback m_CallBack2;
    std::function<void()> m_CallBack3;
    FailureCallback m_CallBack4;
    PackageCallback m_GetPackSuccCallBack;
    FailureCallback m_GetPackFailCallBack;

private:
    void ReadAnswer(const std::string& answer);
    void Fail(const std::wstring& text);

    PcApiSettings m_settings;
};

}  // namespace TessikSdk
