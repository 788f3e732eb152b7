#pragma once

// Notices shown on the launcher's label that more than one step of the install can raise.

// A write to the download file or the game folder failed for want of space.
const wchar_t kDiskFullNotice[] = L"磁盘空间不足，请清理磁盘后重试。";

// A file of the installed game is held open (the game still runs, or a scanner reads it), so the
// update was put back and the old install kept.
const wchar_t kGameFilesInUseNotice[] = L"游戏文件正在使用中，请关闭游戏后重试。";
