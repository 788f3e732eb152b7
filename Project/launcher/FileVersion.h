#pragma once
#include <string>

// The file version of a program as "a.b.c.d"; empty when the file or its version is missing.
std::string GetFileVersion(const char* path);
