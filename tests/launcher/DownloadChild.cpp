// A launcher stand-in that downloads until it has received THRESHOLD bytes, then signals EVENT and
// waits to be killed: launcher_download_child URL PATH EVENT THRESHOLD.
#include "CurlGlobal.h"
#include "HttpDownload.h"

#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    if (curlkit::StartCurl(curlkit::TlsBackend::Schannel) != CURLE_OK)
        return 3;
    const HANDLE reached = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    const double threshold = std::atof(argv[4]);
    TessikSdk::HttpDownload download;
    download.m_DownloadProgressCallBack = [&](double, double, double done, double) {
        if (done < threshold)
            return;
        SetEvent(reached);
        // Never signalled while this process runs: the test ends it here, mid-transfer.
        WaitForSingleObject(GetCurrentProcess(), INFINITE);
    };
    download.downloadWorker(argv[1], argv[2]);
    return 1;
}
