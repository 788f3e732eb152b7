// A command line split into its arguments by the system's rules (CommandLineToArgvW), the memory
// the system hands out freed here.
#pragma once

#include <string>
#include <vector>

// False when the system cannot split the text; `arguments` then stays empty. The first argument is
// the program, as the system gives it.
bool SplitCommandLine(const wchar_t* commandLine, std::vector<std::wstring>& arguments);
