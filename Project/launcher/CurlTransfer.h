#pragma once
#include <curl/curl.h>

#include <string>

// Makes libcurl ready once per process, with the Windows TLS back end; false when it cannot start.
bool CurlGlobalReady();

// Only http and https; for https the peer and its host name are verified, against caFile when it is
// given, else against the system's store.
void SetSecureTransfer(CURL* curl, const std::string& caFile);
