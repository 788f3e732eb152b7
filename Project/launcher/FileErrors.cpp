#include "FileErrors.h"

bool IsDiskFullError(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

bool IsFileInUseError(DWORD error)
{
    // A running program's file cannot be replaced (access denied, a mapped file); a file opened without
    // sharing cannot even be renamed.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_USER_MAPPED_FILE;
}
