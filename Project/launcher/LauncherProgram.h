#pragma once
#include <windows.h>

#include <functional>

class BrisquetLauncherPalvo;

// The launcher program: one instance at a time, libcurl and COM started, the splash window created,
// centred and shown, and the window kit's message loop until the launcher ends. `beforeLoop`, when
// given, meets the window once it is shown and before the loop runs (a program that watches the
// window's controls hooks in there). Returns 0 in every case.
int RunLauncher(HINSTANCE instance, const std::function<void(BrisquetLauncherPalvo&)>& beforeLoop = {});
