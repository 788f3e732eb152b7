/*
 * Builds the signed form body and the address of a PC API request; a subclass supplies the
 * parameters and the path.
 */
#include "BasePcRequest.h"

#include "DebugLog.h"
#include "Md5.h"

namespace TessikSdk {

BasePcRequest::BasePcRequest(PcApiSettings settings, TimestampSource timestamp)
    : m_settings(std::move(settings)), m_timestamp(std::move(timestamp))
{
}

std::string BasePcRequest::getPostContent() const
{
    // Every value the launcher puts here is made of digits, so nothing needs percent-encoding.
    std::string body;
    for (const auto& param : m_params)
        body += param.first + "=" + param.second + "&";
    // Drops the trailing "&"; with no parameters the body starts with "&time=".
    if (!body.empty())
        body.pop_back();
    body += "&time=" + m_timestamp();
    // For example, parameter a=1 and time T give "a=1&time=T", signed with the MD5 of
    // "a=1&time=T&KEY".
    body += "&sign=" + Md5HexLower(body + "&" + m_settings.signKey);
    DebugLog("BasePcRequest::getPostContent = " + body);
    return body;
}

std::string BasePcRequest::getPostUrl() const
{
    const std::string url = m_settings.baseUrl + getPath();
    DebugLog("BasePcRequest::getPostUrl = " + url);
    return url;
}

}  // namespace TessikSdk
