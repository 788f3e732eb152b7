// Starting libcurl: once per module (each program, and each DLL that links this library), with the
// TLS back end its program uses.
#pragma once

#include <curl/curl.h>

namespace curlkit {

enum class TlsBackend {
    OpenSsl,   // trusts the Windows certificate store and the CA file given to a transfer
    Schannel,  // Windows' own TLS: the CA file, when given, replaces the Windows store
};

// Starts libcurl with `backend`. A program calls it at the top of its entry point, before any
// thread can start a transfer. libcurl cannot change its back end once started, so only the first
// start decides: a later call asking for another back end changes nothing and returns
// CURLE_SSL_ENGINE_SETFAILED. CURLE_SSL_ENGINE_NOTFOUND: this libcurl lacks the back end.
CURLcode StartCurl(TlsBackend backend);

// What every transfer calls: the result of the module's start, starting libcurl with OpenSSL when
// nothing started it yet (a module whose program made no choice, such as a test of one layer).
CURLcode CurlStarted();

}  // namespace curlkit
