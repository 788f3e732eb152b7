// Everything a program of the engine uses.
#pragma once

#include "CefApp.h"
#include "CefTask.h"
#include "EngineLogHook.h"
