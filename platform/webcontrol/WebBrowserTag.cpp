// The layout tag <WebBrowser>. Programs link this file whole (see CMakeLists.txt), so the tag is known
// even to a program that makes the control only from a layout and never names the class itself.
#include "WebBrowserUI.h"

UIKIT_REGISTER_CONTROL(WebBrowser, DuiLib::CWebBrowserUI);
