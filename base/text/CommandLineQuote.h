// Writing values onto a command line that another program splits with the system's rules.
#pragma once

#include <string>

// The argument as it must stand on a command line so that CommandLineToArgvW gives it back as
// exactly one element, unchanged: enclosed in double quotes when it is empty or holds a blank, a
// tab or a double quote, with inner quotes and the backslashes before them escaped. A value can
// thus never end its option early or add another one.
std::wstring QuoteCommandLineArgument(const std::wstring& argument);
