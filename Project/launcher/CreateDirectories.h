#pragma once
#include <string>

// Creates every missing folder of the path that is followed by a separator ("\" or "/"); a last part
// without one is taken for a file name. 0 on success, -1 for a path of 260 characters or more,
// otherwise the Windows error code of the folder that could not be created.
int CreateDirectories(std::string path);
