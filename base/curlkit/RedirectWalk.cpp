/*
 * Follows redirects by hand. Each hop gets a fresh CurlEasy set up by the caller's function, and
 * the hop's RedirectUrl is parsed before it becomes the next address. The walk ends at the first
 * failed transfer, the first answer that names no redirect target, the redirect bound, or a target
 * that ParseWebAddress refuses or that carries user information.
 */
#include "RedirectWalk.h"

#include "CurlEasy.h"

namespace curlkit {

WalkResult FetchFollowingRedirects(const std::string& caFile, const WebAddress& first, int mostRedirects,
                                   const HopSetUp& setUp)
{
    WalkResult result;
    std::string next = first.normalized;
    for (int redirects = 0;; ++redirects) {
        CurlEasy curl(caFile);
        setUp(curl);
        curl.SetUrl(next);
        result.code = curl.Perform();
        if (result.code != CURLE_OK) {
            result.end = WalkEnd::TransferFailed;
            result.errorText = curl.ErrorText(result.code);
            return result;
        }
        result.status = curl.ResponseCode();
        const std::string effective = curl.EffectiveUrl();
        // Falls back to the address asked when libcurl reports none.
        result.url = effective.empty() ? next : effective;
        const std::string target = curl.RedirectUrl();
        if (target.empty()) {
            result.end = WalkEnd::Answered;
            return result;
        }
        // For example, with mostRedirects 2, requests run at redirects 0, 1 and 2, and a third
        // redirect answer ends the walk here.
        if (redirects == mostRedirects) {
            result.end = WalkEnd::TooManyRedirects;
            return result;
        }
        WebAddress address;
        if (!ParseWebAddress(target, address) || address.hasUserInfo) {
            result.end = WalkEnd::RefusedRedirect;
            return result;
        }
        next = address.normalized;
    }
}

}  // namespace curlkit
