/*
 * Creates or opens a named mutex, reading GetLastError right after to learn whether it existed.
 */
#include "NamedMutex.h"

NamedMutex CreateNamedMutex(const std::wstring& name, bool takeOwnership)
{
    NamedMutex mutex;
    mutex.handle.reset(CreateMutexW(nullptr, takeOwnership ? TRUE : FALSE, name.c_str()));
    mutex.existed = GetLastError() == ERROR_ALREADY_EXISTS;
    return mutex;
}
