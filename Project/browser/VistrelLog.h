// The module's few diagnostics: bridge calls and messages it drops, and calls it refuses.
#pragma once

#include <string>

void LogVistrel(const std::wstring& text);
