/*
 * Sends the signed game-package request and turns its outcome into one callback: the package
 * callback with version name, update flag and links, or the failure callback with text for the
 * player. Transport failures, unparsable answers, non-zero codes and JSON type errors all end in
 * the failure path.
 */
#include "Api.h"

#include "DebugLog.h"
#include "GetPalvoGamePackageRequest.h"
#include "HttpPost.h"
#include "LenientJson.h"
#include "TextConvert.h"

#include <exception>

namespace TessikSdk {

Api::Api(PcApiSettings settings) : m_settings(std::move(settings)) {}

void Api::requestGamePackage()
{
    const GetPalvoGamePackageRequest request(m_settings);
    const std::string body = request.getPostContent();
    const std::string url = request.getPostUrl();
    // Both lambdas capture this, so the Api must outlive the request.
    HttpPost(
        url, body, m_settings.caFile, m_settings.answerTimeLimitSeconds,
        [this](std::string answer) { onGetPackageSucc(std::move(answer)); },
        [this](std::wstring text) { onGetPackageFail(std::move(text)); });
}

void Api::downloadFile(const std::string& url, const std::string& path, HttpDownload::StartCallback start,
                       HttpDownload::ProgressCallback progress, HttpDownload::SuccCallback succ,
                       HttpDownload::FailCallback fail, HttpDownload::WaitingCallback waiting)
{
    HttpDownload download;
    download.m_caFile = m_settings.caFile;
    download.m_DownloadStartCallBack = std::move(start);
    download.m_DownloadProgressCallBack = std::move(progress);
    download.m_DownloadSuccCallBack = std::move(succ);
    download.m_DownloadFailCallBack = std::move(fail);
    download.m_DownloadWaitingCallBack = std::move(waiting);
    download.download(url, path);
}

namespace {

const wchar_t kUnreadableAnswer[] = L"解析服务器返回结果错误。";

}  // namespace

void Api::onGetPackageFail(std::wstring text)
{
    Fail(text);
}

void Api::onGetPackageSucc(std::string answer)
{
    DebugLog(answer);
    try {
        // Any exception from the JSON reader, such as asInt on an object, ends in the failure
        // callback instead of leaving the answer handler.
        ReadAnswer(answer);
    } catch (const std::exception& error) {
        // The reader's own words ("Value is not convertible to Int.") are for the maintainer.
        DebugLog(std::string("the package answer cannot be used: ") + error.what());
        Fail(kUnreadableAnswer);
    }
}

void Api::ReadAnswer(const std::string& answer)
{
    Json::Value root;
    if (!ParseLenientJson(answer, root)) {
        // Unlike Fail, this calls the callback directly and does not log the text.
        if (m_GetPackFailCallBack)
            m_GetPackFailCallBack(kUnreadableAnswer);
        return;
    }
    // Reading through a const reference keeps operator[] from adding missing members; a missing
    // one reads as null, so a missing code counts as 0.
    const Json::Value& constRoot = root;
    if (constRoot["code"].asInt() != 0) {
        // The reader hands the text over in UTF-8, as the answer carried it; without one the label
        // would be left empty.
        const std::string message = constRoot["msg"].asString();
        Fail(message.empty() ? std::wstring(kRequestFailedText) : MultiByteToWide(message, CP_UTF8));
        return;
    }
    // Without a package callback a good answer is dropped and no failure is reported.
    if (!m_GetPackSuccCallBack)
        return;
    DebugLog("NULL != m_GetPackSuccCallBack");
    const Json::Value& data = constRoot["data"];
    const std::string packageLink = data["package_link"].asString();
    const std::string updateLink = data["update_package_link"].asString();
    // Not used, but read like the others: an array or an object there fails the answer too.
    data["version"].asString();
    const std::string versionName = data["version_name"].asString();
    // Only a value whose text is "1" allows updating; "0", "true" or a missing field do not.
    const bool allowUpdate = data["is_allow_update"].asString() == "1";
    m_GetPackSuccCallBack(versionName, allowUpdate, packageLink, updateLink);
}

void Api::Fail(const std::wstring& text)
{
    // With no failure callback the text is not logged either.
    if (!m_GetPackFailCallBack)
        return;
    DebugLog(text);
    m_GetPackFailCallBack(text);
}

}  // namespace TessikSdk
