// The engine's own diagnostics, written to the debugger output unless the program turned them off.
#pragma once

#include <string>

namespace engine {

void SetLogEnabled(bool enabled);
bool LogEnabled();
void LogError(const std::wstring& text);

}  // namespace engine
