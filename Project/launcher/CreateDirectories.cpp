#include "CreateDirectories.h"

#include <windows.h>

int CreateDirectories(std::string path)
{
    if (path.size() >= MAX_PATH)
        return -1;
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        if (path[i] != '\\' && path[i] != '/')
            continue;
        const std::string folder = path.substr(0, i + 1);
        if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        // Another thread or process may create the same folder between the test and the creation.
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return static_cast<int>(GetLastError());
    }
    return 0;
}
