// Notifiers and message filters, and the notifications the window sends them.
#include "uikit/UIManager.h"

#include <algorithm>

#include "KitMessages.h"
#include "PaintManagerImpl.h"

namespace DuiLib {

using namespace detail;

namespace {
// Notifiers and filters are each registered at most once, in the order they came.
template <typename T>
bool AddOnce(std::vector<T*>& list, T* item)
{
    // A null item or one already in the list is refused with false, so each pointer appears at
    // most once and callers can tell whether anything was added.
    if (!item || std::find(list.begin(), list.end(), item) != list.end())
        return false;
    list.push_back(item);
    return true;
}

// Removes the first match only (AddOnce keeps one copy at most) and returns false when the item
// was never registered.
template <typename T>
bool RemoveOne(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The first filter that handles the message ends it. A copy is asked: a filter may remove itself.
bool AskFilters(std::vector<IMessageFilterUI*> filters, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    // When no filter sets handled, lRes is left as the caller had it and the message goes on.
    for (IMessageFilterUI* f : filters) {
        bool handled = false;
        LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = r;
            return true;
        }
    }
    return false;
}
}  // namespace

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier)
{
    return AddOnce(m->notifiers, pNotifier);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier)
{
    return RemoveOne(m->notifiers, pNotifier);
}

void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync)
{
    // The message is stamped with the last known mouse position and the send time on both the
    // async and the direct path.
    Msg.ptMouse = m->lastMouse;
    Msg.dwTimestamp = ::GetTickCount();
    // The async path only queues the message and posts a wake-up. Without a window the message is
    // queued but nothing is posted.
    if (bAsync) {
        m->asyncNotify.push_back(Msg);
        if (m->hWnd)
            ::PostMessageW(m->hWnd, MsgAsyncNotify(), 0, 0);
        return;
    }
    // The destructor sets *alive to false. Holding only a weak reference lets the loop find out,
    // before each call, whether an earlier notifier destroyed this manager, and stop before
    // touching m again.
    std::weak_ptr<bool> alive = m->alive;
    // Notifiers are walked over a copy because Notify may add or remove notifiers.
    std::vector<INotifyUI*> copy = m->notifiers;
    for (INotifyUI* n : copy) {
        auto a = alive.lock();
        if (!a || !*a)
            return;  // a notifier destroyed the window and this manager
        // A notifier removed by an earlier Notify in this loop is skipped. One added during the
        // loop is not called until the next send.
        if (std::find(m->notifiers.begin(), m->notifiers.end(), n) == m->notifiers.end())
            continue;
        n->Notify(Msg);
    }
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam, bool bAsync)
{
    TNotifyUI msg;
    msg.pSender = pControl;
    // A null type becomes the empty string, so sType is always set.
    msg.sType = pstrMessage ? pstrMessage : L"";
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter)
{
    return AddOnce(m->preFilters, pFilter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter)
{
    return RemoveOne(m->preFilters, pFilter);
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter)
{
    return AddOnce(m->filters, pFilter);
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter)
{
    return RemoveOne(m->filters, pFilter);
}

bool CPaintManagerUI::IsWindowInitSent() const
{
    return m->windowInitSent;
}

void CPaintManagerUI::SendWindowInit()
{
    // Sent at most once per attached root: AttachDialog clears windowInitSent. Nothing is sent
    // without a root and a window.
    if (m->windowInitSent || !m->root || !m->hWnd)
        return;
    // The layout runs first so handlers of "windowinit" see controls that already have their
    // sizes.
    UpdateLayout();
    m->windowInitSent = true;
    SendNotify(m->root, DUI_MSGTYPE_WINDOWINIT);
}

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    return AskFilters(m->preFilters, uMsg, wParam, lParam, lRes);
}

bool CPaintManagerUI::FilterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    return AskFilters(m->filters, uMsg, wParam, lParam, lRes);
}

}  // namespace DuiLib
