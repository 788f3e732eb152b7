// What a started program reads as its arguments, split by the system's own rules: the tests of every
// command line the programs write read it back this way.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// The elements after the program's own name in `program arguments`.
inline std::vector<std::wstring> ArgumentsAfterProgram(const std::wstring& program, const std::wstring& arguments)
{
    const std::wstring line = program + L" " + arguments;
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> elements;
    for (int i = 1; split && i < count; ++i)
        elements.emplace_back(split[i]);
    LocalFree(split);
    return elements;
}
