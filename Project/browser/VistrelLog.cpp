#include "VistrelLog.h"

#include <windows.h>

void LogVistrel(const std::wstring& text)
{
    OutputDebugStringW((L"[Vistrel] " + text + L"\n").c_str());
}
