#pragma once
#include <cstdint>
#include <string>

// Which package a download file holds the beginning of: its address and size, kept in a small file
// beside it ("vemo.cache.origin" for "vemo.cache", outside the game folder). A download file whose
// record names another address or size, or that has none, is not the beginning of the package asked
// for, and is started over instead of resumed.

// The record's path for a download file.
std::string DownloadOriginPath(const std::string& downloadPath);

// True when the record beside `downloadPath` names exactly this address and size.
bool IsDownloadOf(const std::string& downloadPath, const std::string& url, int64_t size);

// Replaces the record; false when it cannot be written whole.
bool RecordDownloadOf(const std::string& downloadPath, const std::string& url, int64_t size);

// Removes the record; true when none is left.
bool ForgetDownloadOrigin(const std::string& downloadPath);
