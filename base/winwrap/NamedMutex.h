// The named mutex by which a program keeps to one instance per session.
#pragma once

#include "OwnedHandle.h"

#include <string>

struct NamedMutex {
    OwnedHandle handle;
    // Another process (or this one) had made a mutex of that name first.
    bool existed = false;
};

// Creates or opens the mutex; `handle` is empty when the system refused (its error is then
// GetLastError's). Owned by the caller when `takeOwnership` and it did not exist before.
NamedMutex CreateNamedMutex(const std::wstring& name, bool takeOwnership);
