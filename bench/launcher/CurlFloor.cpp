// curl_floor URL PATH
// The floor of our own stack: the same libcurl build under the same Wine, with nothing tuned (its
// default receive buffer, every block handed straight to the C runtime's default file buffer, no
// progress). Prints, on one line, the seconds the transfer took and the bytes written.
#include "CurlEasy.h"
#include "CurlGlobal.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (curlkit::StartCurl(curlkit::TlsBackend::Schannel) != CURLE_OK)
        return 1;
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file)
        return 1;
    unsigned long long bytes = 0;
    curlkit::CurlEasy curl;
    curl.SetUrl(argv[1]);
    curl.OnBody([&](const char* data, size_t size) {
        const size_t written = std::fwrite(data, 1, size, file);
        bytes += written;
        return written;
    });
    const auto start = std::chrono::steady_clock::now();
    const CURLcode result = curl.Perform();
    const bool closed = std::fclose(file) == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result != CURLE_OK || !closed || curl.ResponseCode() != 200) {
        std::fprintf(stderr, "curl_floor: %s, HTTP %ld\n", curl.ErrorText(result).c_str(), curl.ResponseCode());
        return 1;
    }
    std::printf("seconds=%.3f bytes=%llu\n", seconds, bytes);
    return 0;
}
