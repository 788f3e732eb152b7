// Handing the player to the classic game loader, "vemoqz_main.exe", with the token from the page.
#pragma once

#include "PageJson.h"

#include <string>

// The loader's arguments: --source=QZ --tokenLogin=1 --token=<token> --qzext=<Base64 of qzext>,
// each quoted so that the loader's command-line split gives it back as one element; the token and
// qzext bytes are read in the system code page.
std::wstring LoaderArguments(const GameParams& params);

// The loader "vemoqz_main.exe" in the client's own folder; empty when that folder is unknown (empty):
// the bare name would stand for the root of the current drive.
std::wstring LoaderBesideClient(const std::wstring& clientFolder);

// `exePath`, or with `newerLoader` set the newer loader "vemoqz_NEW.exe" in the user's local
// application-data folder when that file exists.
std::wstring LoaderProgramPath(const std::wstring& exePath, bool newerLoader);

// Starts `program` with the shell's "open" verb, shown normally, in the client's current folder;
// the client does not wait for it. Returns the system error code, 0 on success; an empty `program`
// (its folder unknown) starts nothing.
unsigned long StartProgram(const std::wstring& program, const std::wstring& arguments);
