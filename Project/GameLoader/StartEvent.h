// The loader's manual-reset event, set once the process watch has ended. Made on first use; it
// lives as long as the process.
#pragma once

#include <windows.h>

HANDLE StartEvent();
