// What the browser module asks of its browser engine beyond the real framework's names: the CA
// file its https pages may also chain to. Only this file reaches for that; a build against the
// real framework replaces it.
#pragma once

#include <string>

// Before the engine starts: a PEM file of trust anchors (UTF-8 path) beside the Windows store; empty: the store alone.
void UseBrowserCaFile(const std::string& caFile);
