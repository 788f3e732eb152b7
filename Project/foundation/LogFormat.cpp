/*
 * Builds the text pieces of a log line (time stamp, daily file name, bare source file name and
 * qualified function name), which ComposeLogLine joins into one line.
 */
#include "LogFormat.h"

#include <cstdio>
#include <cstring>

std::string FormatLogTime(const SYSTEMTIME& time)
{
    char text[64];
    // %3d pads milliseconds to width three with blanks, and even five-digit values in every field
    // fit in the 64-byte buffer.
    snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d.%3d", time.wYear, time.wMonth, time.wDay, time.wHour,
             time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}

std::string LogFileName(const std::string& base, const SYSTEMTIME& date)
{
    // For base "app.exe" on 7 March 2025 this gives "app.exe_2025_3_7.log", because to_string adds
    // no zero padding.
    return base + "_" + std::to_string(date.wYear) + "_" + std::to_string(date.wMonth) + "_" +
           std::to_string(date.wDay) + ".log";
}

std::string SourceFileName(const char* sourcePath)
{
    const std::string path = sourcePath ? sourcePath : "";
    // Both separators are searched: "src/a.cpp" becomes "a.cpp", while "/a.cpp" (separator at
    // index 0) and a path with no separator come back unchanged.
    const size_t last = path.find_last_of("\\/");
    if (last == std::string::npos || last == 0)
        return path;
    return path.substr(last + 1);
}

std::string ComposeLogLine(const SYSTEMTIME& time, const char* sourcePath, int line, const char* function,
                           const std::string& message)
{
    // A null function name leaves nothing between ">" and "]".
    return FormatLogTime(time) + " [" + SourceFileName(sourcePath) + "<" + std::to_string(line) + ">" +
           (function ? function : "") + "] : " + message;
}

std::string QualifiedFunctionName(const char* prettyFunction)
{
    std::string name = prettyFunction ? prettyFunction : "";
    // Cutting at the first '(' drops the parameters, and keeping what follows the last blank drops
    // the return type and calling convention, so "void __cdecl A::B(int)" becomes "A::B".
    name = name.substr(0, name.find('('));
    const size_t blank = name.find_last_of(' ');
    if (blank != std::string::npos)
        name = name.substr(blank + 1);
    // Every occurrence of either anonymous-namespace spelling is erased, so "{anonymous}::Helper"
    // becomes "Helper".
    for (const std::string anonymous : {"{anonymous}::", "`anonymous-namespace'::"}) {
        for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
            name.erase(at, anonymous.size());
    }
    return name;
}
