// The loader's command line, turned into the command JSON the rest of the loader reads.
#pragma once

#include <json/value.h>

#include <string>

// Reads this process's command line. False, with `commandJson` untouched, only when it cannot be
// split into arguments.
bool ParseCmdParam(std::wstring& commandJson);

// The same for a given command line (the program's path first).
//  - exactly one argument: its text as given (the game-exit notice {"type":1} arrives so), or
//    {"installed":...} when it begins with "--installed=";
//  - otherwise: a compact JSON object of the options found, with a line feed, or "null" and a line
//    feed when there are none.
bool ParseCommandLineText(const wchar_t* commandLine, std::wstring& commandJson);

// When `argument` begins with `prefix`: sets root[key] to the rest of it, in the ANSI code page.
bool GetCmdParamValue(Json::Value& root, const std::wstring& argument, const char* key, const std::wstring& prefix);
