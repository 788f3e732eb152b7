#pragma once
#include <windows.h>

#include <string>

// Download and unpack progress travels from the worker threads to the launcher window as this posted
// message: wParam the ProgressKind, lParam the whole percentage (0 to 100). Nothing is allocated, so a
// message that is never handled loses nothing.
const UINT kProgressMessage = WM_APP + 102;

enum class ProgressKind : WPARAM { Download = 0, Unpack = 1 };

// Posts the progress to the launcher window, from any thread.
void PostProgress(HWND window, ProgressKind kind, int percent);

// Tells the launcher window that its notice (kept by the window) is to be shown on the label.
const UINT kNoticeMessage = WM_APP + 103;

// The whole percentage shown for a download percentage (99.99 shows 99) and for an unpack fraction.
int DownloadPercentShown(double percent);
int UnpackPercentShown(double fraction);

// "正在下载资源[n/100]" or "正在解压资源[n/100]".
std::wstring ProgressText(ProgressKind kind, int percent);
