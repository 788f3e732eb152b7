// The operating system's version, read from the system library rather than from the version API,
// which reports a compatibility version to programs without a matching manifest.
#pragma once

#include <string>

#include "FileVersionString.h"

// "major.minor.build.revision" of "kernel32.dll"; empty when it cannot be read.
std::wstring GetOsVersion();
