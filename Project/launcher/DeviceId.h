#pragma once
#include <windows.h>

#include <string>

// The per-user folder that keeps the device identifier: local application data + "\VEMO_QZ".
// The window only owns any prompt of the shell.
std::string GetDeviceDataDir(HWND owner);

// The device identifier, made once and kept in the device folder's "data.cof"; empty when none
// could be made.
std::string GetDeviceId(HWND owner);

// A GUID as 8-4-4-4-12 upper-case hexadecimal digits, without braces.
std::string FormatDeviceId(const GUID& guid);
