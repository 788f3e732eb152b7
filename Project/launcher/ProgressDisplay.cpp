/*
 * Converts progress counts into whole percentages posted to the launcher window and into the
 * label's text.
 */
#include "ProgressDisplay.h"

#include <algorithm>

namespace {

int Clamped(double percent)
{
    // A truncation toward zero, kept inside the bar's range whatever the counts say.
    return static_cast<int>(std::min(100.0, std::max(0.0, percent)));
}

}  // namespace

void PostProgress(HWND window, ProgressKind kind, int percent)
{
    // PostMessageW only queues the message, so a worker thread never waits on the window's thread.
    PostMessageW(window, kProgressMessage, static_cast<WPARAM>(kind), static_cast<LPARAM>(percent));
}

int DownloadPercentShown(double percent)
{
    return Clamped(percent);
}

int UnpackPercentShown(double fraction)
{
    // A fraction of 0.456 becomes 45.6 and shows 45; a fraction above 1 shows 100.
    return Clamped(fraction * 100.0);
}

std::wstring ProgressText(ProgressKind kind, int percent)
{
    const wchar_t* step = kind == ProgressKind::Download ? L"正在下载资源[" : L"正在解压资源[";
    return step + std::to_wstring(percent) + L"/100]";
}
