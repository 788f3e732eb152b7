/*
 * Splits a command line with CommandLineToArgvW and copies each element into a string while
 * OwnedLocalMemory holds the system's array.
 */
#include "CommandLineArguments.h"

#include "OwnedLocalMemory.h"

#include <windows.h>
#include <shellapi.h>

bool SplitCommandLine(const wchar_t* commandLine, std::vector<std::wstring>& arguments)
{
    arguments.clear();
    int count = 0;
    const OwnedLocalMemory<LPWSTR> elements(CommandLineToArgvW(commandLine, &count));
    if (!elements)
        return false;
    arguments.assign(elements.get(), elements.get() + count);
    return true;
}
