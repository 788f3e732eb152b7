// The engine's own diagnostics, to the debugger output and the standard error stream, unless the
// program turned them off (the settings' log severity or the renderer's log switch).
#pragma once

#include <string>

namespace engine {

void SetLogEnabled(bool enabled);
bool LogEnabled();
void LogError(const std::wstring& text);

}  // namespace engine
