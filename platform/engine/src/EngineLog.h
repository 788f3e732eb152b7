// The engine's own diagnostics (engine/EngineExtras.h says where they go), unless the program turned them off.
#pragma once

#include <string>

namespace engine {

void SetLogEnabled(bool enabled);
bool LogEnabled();
void LogError(const std::wstring& text);

}  // namespace engine
