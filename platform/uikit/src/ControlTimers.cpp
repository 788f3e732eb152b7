// Controls' timers: each (control, id) pair gets a window timer of its own, and WM_TIMER becomes
// the control's timer event.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

// For a pair already registered, the same window timer is re-armed with the new interval.
// Otherwise a fresh local id is taken from a counter.
bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    if (!m->hWnd || !pControl)
        return false;
    for (auto& t : m->timers) {
        if (t.control == pControl && t.id == nTimerID)
            return ::SetTimer(m->hWnd, t.localId, uElapse, nullptr) != 0;
    }
    UINT_PTR local = ++m->nextTimer;
    // The entry is recorded only if Windows accepted the timer.
    if (!::SetTimer(m->hWnd, local, uElapse, nullptr))
        return false;
    m->timers.push_back({pControl, nTimerID, local});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    for (auto it = m->timers.begin(); it != m->timers.end(); ++it) {
        if (it->control == pControl && it->id == nTimerID) {
            if (m->hWnd)
                ::KillTimer(m->hWnd, it->localId);
            // The function returns right after erase, so the invalidated iterator is never used
            // again.
            m->timers.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl)
{
    for (auto it = m->timers.begin(); it != m->timers.end();) {
        if (it->control == pControl) {
            if (m->hWnd)
                ::KillTimer(m->hWnd, it->localId);
            // erase returns the next iterator, which lets the loop remove several entries in one
            // pass.
            it = m->timers.erase(it);
        } else {
            ++it;
        }
    }
}

bool CPaintManagerUI::OnTimer(UINT, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    for (auto& t : m->timers) {
        // wParam carries the local window id, while the control receives its own id in wParam.
        // Unregistered ids return false so the caller can handle them.
        if (t.localId == wParam) {
            TEventUI e;
            e.Type = UIEVENT_TIMER;
            e.pSender = t.control;
            e.wParam = t.id;
            e.lParam = lParam;
            e.dwTimestamp = ::GetTickCount();
            t.control->Event(e);
            return true;
        }
    }
    return false;
}

}  // namespace DuiLib
