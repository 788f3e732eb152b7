#pragma once
#include "PcApiSettings.h"

#include <functional>
#include <string>

namespace TessikSdk {

// The front of the publisher's PC API: starts the package request and hands its answer to the
// callbacks, on the request's own thread.
class Api {
public:
    using PackageCallback = std::function<void(std::string versionName, bool allowUpdate,
                                               std::string packageLink, std::string updateLink)>;
    using FailureCallback = std::function<void(std::string text)>;

    explicit Api(PcApiSettings settings);

    // Returns at once; the answer ends in exactly one of the two callbacks (an empty one is skipped).
    void requestGamePackage();

    void onGetPackageSucc(std::string answer);
    void onGetPackageFail(std::string text);

    PackageCallback m_GetPackSuccCallBack;
    FailureCallback m_GetPackFailCallBack;

private:
    void ReadAnswer(const std::string& answer);
    void Fail(const std::string& text);

    PcApiSettings m_settings;
};

} // namespace TessikSdk
