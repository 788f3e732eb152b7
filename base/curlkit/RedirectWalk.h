// Page fetches that follow redirects one hop at a time. libcurl's own following would fetch each
// new address without anyone reading it: an address with a user name before "@" would go to the
// host after the "@", with an Authorization header made from the text before it. Here every hop is
// read by ParseWebAddress, as the first address was, before it is fetched.
#pragma once

#include "WebAddress.h"

#include <curl/curl.h>

#include <functional>
#include <string>

namespace curlkit {

class CurlEasy;

enum class WalkEnd {
    Answered,          // an answer that is no redirect, whatever its status
    TransferFailed,    // a hop's transfer failed; `code` says why
    RefusedRedirect,   // a redirect named no http or https address, or one with a user name or password
    TooManyRedirects,  // a redirect past the bound
};

struct WalkResult {
    WalkEnd end = WalkEnd::Answered;
    CURLcode code = CURLE_OK;
    long status = 0;        // the last answer's HTTP status
    std::string url;        // the last address fetched, as libcurl reports it
    std::string errorText;  // TransferFailed: libcurl's text for the failure (CurlEasy::ErrorText)
};

// Everything a hop's transfer needs but its address, which the walk sets. Called for each hop on a
// fresh transfer, so what it collects (a body) starts again at each hop.
using HopSetUp = std::function<void(CurlEasy& curl)>;

// Fetches `first`, then the address of each 3xx answer's Location, following at most
// `mostRedirects` redirects (so at most `mostRedirects` + 1 requests). Each hop is made with
// `caFile` (see CurlEasy) and `setUp`. `first` is the caller's to check; every later address must
// be an http or https address without user information.
WalkResult FetchFollowingRedirects(const std::string& caFile, const WebAddress& first, int mostRedirects,
                                   const HopSetUp& setUp);

}  // namespace curlkit
