// The thread's message loop, which lets the kit's windows see each message before it is translated.
#include "uikit/UIManager.h"

#include <vector>

#include "KitGlobals.h"
#include "PaintManagerImpl.h"

namespace DuiLib {

using namespace detail;

int CPaintManagerUI::MessageLoop()
{
    MSG msg = {};
    while (true) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT and -1 on error; both end the loop, and after WM_QUIT
        // its wParam is returned.
        if (got == 0 || got == -1)
            break;
        // A message consumed by a kit window is neither translated nor dispatched.
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

bool CPaintManagerUI::TranslateMessage(const LPMSG pMsg)
{
    if (!pMsg || !pMsg->hwnd)
        return false;
    // The managers of this thread's windows are copied under the lock, and their handlers run only
    // after it is released.
    std::vector<CPaintManagerUI*> mine;
    DWORD thread = ::GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> l(G().lock);
        for (CPaintManagerUI* m : G().managers) {
            if (m->m->hWnd && ::GetWindowThreadProcessId(m->m->hWnd, nullptr) == thread)
                mine.push_back(m);
        }
    }
    if (mine.empty())
        return false;
    HWND desktop = ::GetDesktopWindow();
    // Starts at the target window and walks up its parents, so a message for a child window
    // reaches the kit window that contains it; the first handler that consumes the message ends
    // the walk.
    for (HWND h = pMsg->hwnd; h && h != desktop; h = ::GetAncestor(h, GA_PARENT)) {
        for (CPaintManagerUI* m : mine) {
            if (m->m->hWnd != h)
                continue;
            LRESULT lRes = 0;
            if (m->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes))
                return true;
        }
    }
    return false;
}

}  // namespace DuiLib
