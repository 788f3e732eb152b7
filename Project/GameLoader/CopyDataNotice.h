// The message by which the loader tells a game-centre window that the game has ended.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The record the game centre reads: 528 bytes, little-endian, no gaps.
struct CopyDataNoticeRecord {
    int32_t head = 1;
    wchar_t text[260] = {L'1'};
    int32_t tail = 1;
};
static_assert(sizeof(CopyDataNoticeRecord) == 528, "the game centre reads exactly 528 bytes");

const ULONG_PTR kCopyDataNoticeKind = 1;

// Long enough for a busy window; a hung one must not hold the loader.
const UINT kCopyDataNoticeTimeoutMs = 5000;

// The window as the game centre hands it over: decimal text, read like _wtoi.
HWND WindowFromDecimal(const std::wstring& text);

// True when `window` names one existing window. A text like "65535" or "-1" reads as a value by
// which the system posts to every top-level window; such a value is no window.
bool IsSingleWindow(HWND window);

// Sends the notice with WM_COPYDATA. False when `target` is no single window, or it did not answer in
// time (or is hung); the record is the same either way.
bool SendCopyDataNotice(HWND target, UINT timeoutMs = kCopyDataNoticeTimeoutMs);
