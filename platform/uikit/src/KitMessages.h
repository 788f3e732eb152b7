// The kit's own window messages, registered once per process, which a window posts to itself.
#pragma once

#include <windows.h>

namespace DuiLib {
namespace detail {

UINT MsgWindowInit();    // send "windowinit" once the first layout is done
UINT MsgAsyncNotify();   // send the oldest queued notification
UINT MsgCleanup();       // delete the controls set aside for deletion
UINT MsgLayeredPaint();  // repaint a layered window (wParam 1: only place its shadow)

}  // namespace detail
}  // namespace DuiLib
