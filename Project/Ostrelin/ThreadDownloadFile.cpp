/*
 * Runs one download on the calling thread and logs the outcome with the token masked. It then
 * posts WPARAM 0 for success and 1 for failure.
 */
#include "ThreadDownloadFile.h"

#include "ClientMessages.h"
#include "HttpUtil.h"
#include "Logger.h"
#include "TextConvert.h"
#include "TokenMask.h"

void ThreadDownloadFile::ThreadRun() const
{
    HttpUtil& http = HttpUtil::Instance();
    http.SetHwnd(window);
    const bool done = http.DownloadFile(WideToAnsi(url), WideToAnsi(filePath));
    VEMO_LOG_AS("ThreadDownloadFile::ThreadRun", 0,
                L"ThreadDownloadFile " << (done ? 1 : 0) << L" url:" << MaskToken(url) << L" file:" << filePath);
    PostMessageW(window, WM_CLIENT_DOWNLOAD_DONE, done ? 0 : 1, 0);
}
