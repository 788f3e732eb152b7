// Every worker thread of the programs starts here: the thread runs on its own (nobody joins it),
// and anything escaping its work is caught and logged at its edge instead of ending the process.
#pragma once

#include "LogHook.h"

#include <functional>
#include <string>

// False when the thread could not start (logged); the work then never runs.
bool StartDetachedThread(const std::wstring& name, std::function<void()> work);

// Where the threads' own lines go (an exception at the edge, a thread that could not start); the
// source of each line is the thread's name. Returns the hook it replaced.
LogHook SetDetachedThreadLogHook(LogHook hook);
