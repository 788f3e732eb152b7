// CShadowUI: the class of the kit's shadow windows (CPaintManagerUI::CreateShadow draws them).
#pragma once

#include <windows.h>

namespace DuiLib {

class CShadowUI {
public:
    // Registers the shadow window class once per process; true the first time. The paint manager
    // registers it itself when a window first asks for a shadow.
    static bool Initialize(HINSTANCE hInstance);
    static LPCTSTR GetShadowClassName();
};

}  // namespace DuiLib
