/*
 * Gives a host window a heap copy of a string through PostMessageW; if there is no window or the
 * post fails, the copy is freed and the drop is logged against the sending browser.
 */
#include "HostMessagePost.h"

#include <memory>

#include "VistrelLog.h"

void PostStringToHost(HWND window, UINT message, const std::string& text, LPARAM lParam, int browserId)
{
    if (!window) {
        LogVistrelRefusal(browserId,
                          L"Message " + std::to_wstring(message) + L" of a browser without a host window was dropped");
        return;
    }
    // The unique_ptr frees the copy on both early returns.
    auto owned = std::make_unique<std::string>(text);
    if (!PostMessageW(window, message, reinterpret_cast<WPARAM>(owned.get()), lParam)) {
        LogVistrelRefusal(browserId, L"Message " + std::to_wstring(message) + L" could not be posted: error " +
                                         std::to_wstring(GetLastError()));
        return;
    }
    // Released only after a successful post, since the receiver deletes it from then on and
    // freeing it here as well would free it twice.
    owned.release();  // the receiver owns it now
}
