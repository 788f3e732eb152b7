/*
 * Registers the shadow window class once per process with the default window procedure; later
 * calls to Initialize return false without registering again.
 */
#include "uikit/UIShadow.h"

#include <atomic>

namespace DuiLib {

namespace {
std::atomic<bool> g_registered{false};
}

LPCTSTR CShadowUI::GetShadowClassName() { return L"UIKitShadow"; }

bool CShadowUI::Initialize(HINSTANCE hInstance) {
  // The flag is set before registration, so a concurrent second caller returns false.
  if (g_registered.exchange(true)) return false;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = hInstance;
  wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = GetShadowClassName();
  ::RegisterClassExW(&wc);
  return true;
}

}  // namespace DuiLib
