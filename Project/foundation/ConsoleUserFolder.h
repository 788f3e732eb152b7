// Where a program may log when its own log folder takes no file: the Documents folder of the user
// at the machine's console, also when the program runs under another account.
#pragma once

#include <optional>
#include <string>

// Nothing when the console user's token cannot be had. Otherwise the Documents folder in the
// calling thread's ANSI code page with a backslash appended, or the empty text (the current
// directory) when the folder cannot be resolved.
std::optional<std::string> ConsoleUserDocumentsFolder();
