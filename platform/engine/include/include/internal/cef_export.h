// Marks what the engine library offers to the programs that link it.
#pragma once

#ifdef VEMO_ENGINE_BUILD
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __declspec(dllimport)
#endif
