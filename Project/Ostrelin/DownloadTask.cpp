/*
 * Passes progress, as bytes done over the expected size, and completion text to the task's
 * callbacks.
 */
#include "DownloadTask.h"

void DownloadTask::ReportProgress(uint64_t bytesDone) const
{
    if (progressCallback && totalSize > 0)
        progressCallback(static_cast<double>(bytesDone) / static_cast<double>(totalSize));
}

void DownloadTask::ReportComplete(const std::wstring& text) const
{
    if (completionCallback)
        completionCallback(text);
}
