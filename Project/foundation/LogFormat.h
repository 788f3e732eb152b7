// The text forms of the log writer: its file name, its time stamp and its lines.
#pragma once

#include <windows.h>

#include <string>

// "2025-03-07 08:05:03.  7": milliseconds padded with blanks, as the log readers expect.
std::string FormatLogTime(const SYSTEMTIME& time);

// base + "_2025_3_7.log": date numbers without leading zeros.
std::string LogFileName(const std::string& base, const SYSTEMTIME& date);

// The file name part of a source path. Both separators count, because the programs are also built
// where the compiler writes forward slashes. A path whose only separator leads it is kept whole.
std::string SourceFileName(const char* sourcePath);

// time + " [" + file + "<" + line + ">" + function + "] : " + message
std::string ComposeLogLine(const SYSTEMTIME& time, const char* sourcePath, int line, const char* function,
                           const std::string& message);

// "GameLoaderWnd::OnOpenGame" out of the compiler's full signature of the calling function
// (VEMO_FUNCTION_SIGNATURE: GCC's and MSVC's forms).
std::string QualifiedFunctionName(const char* prettyFunction);

// The calling function's full signature, in each compiler's own spelling.
#ifdef _MSC_VER
#define VEMO_FUNCTION_SIGNATURE __FUNCSIG__
#else
#define VEMO_FUNCTION_SIGNATURE __PRETTY_FUNCTION__
#endif
