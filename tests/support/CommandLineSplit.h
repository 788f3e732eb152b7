// What a started program reads as its arguments, split by the system's own rules: the tests of every
// command line the programs write read it back this way.
#pragma once

#include "CommandLineArguments.h"

#include <string>
#include <vector>

// The elements after the program's own name in `program arguments`.
inline std::vector<std::wstring> ArgumentsAfterProgram(const std::wstring& program, const std::wstring& arguments)
{
    std::vector<std::wstring> elements;
    if (SplitCommandLine((program + L" " + arguments).c_str(), elements) && !elements.empty())
        elements.erase(elements.begin());
    return elements;
}
