// Handing an address to the system's program for it (the player's browser). Only web addresses go
// out: a page must not get the shell to run a local file or a custom protocol handler.
#pragma once

#include "LogHook.h"

#include <functional>
#include <string>

// Opens `url` with the shell's "open" verb when it is a web address (curlkit::IsWebAddress); anything
// else is refused.
// Each address opened or refused is logged (source "OpenWebAddressInShell"), with any token in it
// masked. Returns whether the address was handed to the shell.
bool OpenWebAddressInShell(const std::wstring& url);

// Sends those lines to the program's log writer; null restores the default, the debugger output.
// Returns the hook it replaced.
LogHook SetShellLogHook(LogHook hook);

// What OpenWebAddressInShell calls for a web address: ShellExecuteW unless replaced, as tests do
// to record instead of starting a browser. Returns the one it replaced.
using ShellOpenFunction = std::function<void(const std::wstring& url)>;
ShellOpenFunction ReplaceShellOpenFunction(ShellOpenFunction function);
