// CShadowUI: the kit's window shadow. Only the class registration exists so far; the skins' shadow
// attributes are read and kept by the paint manager but no shadow is drawn.
#pragma once

#include <windows.h>

namespace DuiLib {

class CShadowUI {
 public:
  // Registers the shadow window class once per process; true the first time.
  static bool Initialize(HINSTANCE hInstance);
  static LPCTSTR GetShadowClassName();
};

}  // namespace DuiLib
