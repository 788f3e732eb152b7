/*
 * Starts libcurl's global state once per module under a mutex and keeps the chosen back end and
 * the result of that one start. StartCurl insists on its back end, while CurlStarted accepts
 * whatever started first and uses OpenSSL when nothing did. Both return the stored result, so a
 * failed start is reported to every later caller and is never retried.
 */
#include "CurlGlobal.h"

#include <mutex>

namespace curlkit {
namespace {

struct ModuleCurl {
    std::mutex lock;
    bool started = false;
    TlsBackend backend = TlsBackend::OpenSsl;
    CURLcode result = CURLE_OK;
};

ModuleCurl& Module()
{
    static ModuleCurl module;
    return module;
}

curl_sslbackend CurlIdOf(TlsBackend backend)
{
    return backend == TlsBackend::Schannel ? CURLSSLBACKEND_SCHANNEL : CURLSSLBACKEND_OPENSSL;
}

CURLcode Start(TlsBackend backend)
{
    // The back end must be chosen before curl_global_init. A back end missing from this libcurl
    // skips the init.
    if (curl_global_sslset(CurlIdOf(backend), nullptr, nullptr) != CURLSSLSET_OK)
        return CURLE_SSL_ENGINE_NOTFOUND;
    return curl_global_init(CURL_GLOBAL_ALL);
}

CURLcode StartOnce(TlsBackend backend, bool insist)
{
    ModuleCurl& module = Module();
    const std::lock_guard<std::mutex> guard(module.lock);
    if (!module.started) {
        // Marked before Start runs, so a failed start is remembered rather than tried again.
        module.started = true;
        module.backend = backend;
        module.result = Start(backend);
    } else if (insist && module.backend != backend) {
        return CURLE_SSL_ENGINE_SETFAILED;
    }
    return module.result;
}

}  // namespace

CURLcode StartCurl(TlsBackend backend)
{
    return StartOnce(backend, true);
}

CURLcode CurlStarted()
{
    return StartOnce(TlsBackend::OpenSsl, false);
}

}  // namespace curlkit
