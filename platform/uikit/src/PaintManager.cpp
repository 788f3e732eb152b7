// CPaintManagerUI: the window's manager, its control tree and the settings of the layout's <Window>.
#include "uikit/UIManager.h"

#include "TextCase.h"

#include <algorithm>

#include "KitGlobals.h"
#include "KitMessages.h"
#include "PaintManagerImpl.h"
#include "Util.h"

namespace DuiLib {

using namespace detail;

CPaintManagerUI::CPaintManagerUI() : m(new Impl()) {}

// alive is cleared first, so a SendNotify loop still running on this manager stops before its next
// notifier.
CPaintManagerUI::~CPaintManagerUI()
{
    *m->alive = false;
    {
        // The manager is taken out of the global list under the shared lock, the same lock Init
        // uses to add it.
        std::lock_guard<std::mutex> l(G().lock);
        auto& v = G().managers;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    for (auto& t : m->timers) {
        // Timers are only killed while the window still exists. The list is cleared either way.
        if (m->hWnd && ::IsWindow(m->hWnd))
            ::KillTimer(m->hWnd, t.localId);
    }
    m->timers.clear();
    if (m->tooltip && ::IsWindow(m->tooltip))
        ::DestroyWindow(m->tooltip);
    m->tooltip = nullptr;
    if (m->shadowWnd && ::IsWindow(m->shadowWnd))
        ::DestroyWindow(m->shadowWnd);
    m->shadowWnd = nullptr;
    // m->root is cleared before the tree is deleted, so code reaching the manager during that
    // deletion finds no root.
    CControlUI* root = m->root;
    m->root = nullptr;
    delete root;
    // Controls queued by AddDelayedCleanup are deleted here too, after the root.
    for (CControlUI* p : m->delayedCleanup)
        delete p;
    m->delayedCleanup.clear();
    m->FreeBuffer();
}

void CPaintManagerUI::Init(HWND hWnd)
{
    // Init may run again for a new window. The manager is still listed only once.
    m->hWnd = hWnd;
    std::lock_guard<std::mutex> l(G().lock);
    auto& v = G().managers;
    if (std::find(v.begin(), v.end(), this) == v.end())
        v.push_back(this);
}

HWND CPaintManagerUI::GetPaintWindow() const
{
    return m->hWnd;
}
HDC CPaintManagerUI::GetPaintDC() const
{
    return m->memDC.get();
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl)
{
    // Focus, hover and click are dropped because they point into the tree being replaced.
    SetFocus(nullptr);
    m->hover = nullptr;
    m->click = nullptr;
    // The old root is not deleted at once but queued for delayed cleanup, since code still on the
    // stack may be using it.
    if (m->root)
        AddDelayedCleanup(m->root);
    m->root = pControl;
    m->updateNeeded = true;
    // Cleared so SendWindowInit sends "windowinit" again for the new root.
    m->windowInitSent = false;
    {
        std::lock_guard<std::mutex> l(G().lock);
        // The resource zip current now is kept for this window, so a later SetResourceZip does not
        // change what this layout reads.
        m->windowZip = G().zip;
    }
    // A null control is still attached as the root, but the call reports false.
    bool ok = pControl ? InitControls(pControl) : false;
    // "windowinit" comes from the message loop once the first layout is done, whether or not the
    // window is ever painted (a hidden or layered window may never get WM_PAINT).
    if (m->hWnd)
        ::PostMessageW(m->hWnd, MsgWindowInit(), 0, 0);
    return ok;
}

CControlUI* CPaintManagerUI::GetRoot() const
{
    return m->root;
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent)
{
    if (!pControl)
        return false;
    // The parent is the given one, or else the control's current parent.
    pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
    NeedUpdate();
    return true;
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl)
{
    if (!pControl)
        return;
    if (m->tooltipOwner == pControl)
        HideToolTip();
    if (m->focus == pControl)
        m->focus = nullptr;
    if (m->hover == pControl)
        m->hover = nullptr;
    if (m->click == pControl)
        m->click = nullptr;
    // Every timer of the control is removed, not only the first. erase returns the next iterator,
    // so the loop stays valid.
    for (auto it = m->timers.begin(); it != m->timers.end();) {
        if (it->control == pControl) {
            if (m->hWnd && ::IsWindow(m->hWnd))
                ::KillTimer(m->hWnd, it->localId);
            it = m->timers.erase(it);
        } else {
            ++it;
        }
    }
    // Async notifications about a control that goes away are dropped.
    for (auto& n : m->asyncNotify) {
        if (n.pSender == pControl)
            n.pSender = nullptr;
    }
}

SIZE CPaintManagerUI::GetInitSize()
{
    return m->initSize;
}
void CPaintManagerUI::SetInitSize(int cx, int cy)
{
    m->initSize = {cx, cy};
    // The size is always stored. The window is resized only when both sides are positive, so 0
    // keeps its current size.
    if (m->hWnd && cx > 0 && cy > 0) {
        ::SetWindowPos(m->hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}
SIZE CPaintManagerUI::GetMinInfo() const
{
    return m->minInfo;
}
void CPaintManagerUI::SetMinInfo(int cx, int cy)
{
    m->minInfo = {cx, cy};
}
SIZE CPaintManagerUI::GetMaxInfo() const
{
    return m->maxInfo;
}
void CPaintManagerUI::SetMaxInfo(int cx, int cy)
{
    m->maxInfo = {cx, cy};
}
RECT& CPaintManagerUI::GetSizeBox()
{
    return m->sizeBox;
}
void CPaintManagerUI::SetSizeBox(RECT& rcSizeBox)
{
    m->sizeBox = rcSizeBox;
}
RECT& CPaintManagerUI::GetCaptionRect()
{
    return m->caption;
}
void CPaintManagerUI::SetCaptionRect(RECT& rcCaption)
{
    m->caption = rcCaption;
}
SIZE CPaintManagerUI::GetRoundCorner() const
{
    return m->roundCorner;
}
void CPaintManagerUI::SetRoundCorner(int cx, int cy)
{
    m->roundCorner = {cx, cy};
}
void CPaintManagerUI::SetBackgroundTransparent(bool bTrans)
{
    m->bkTrans = bTrans;
}
bool CPaintManagerUI::IsBackgroundTransparent() const
{
    return m->bkTrans;
}
void CPaintManagerUI::SetTransparent(int nOpacity)
{
    // Clamped to 0..255: 300 becomes 255 and -5 becomes 0.
    m->opacity = std::max(0, std::min(nOpacity, 255));
    RequestLayeredPaint();
}
void CPaintManagerUI::SetLayered(bool bLayered)
{
    m->layered = bLayered;
    RequestLayeredPaint();
}
bool CPaintManagerUI::IsLayered() const
{
    return m->layered;
}
int CPaintManagerUI::GetTransparent() const
{
    return m->opacity;
}

void CPaintManagerUI::SetDefaultTextColor(DWORD dwColor)
{
    m->defaultTextColor = dwColor;
}
DWORD CPaintManagerUI::GetDefaultTextColor() const
{
    return m->defaultTextColor;
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList)
{
    // Names are lower-cased, so lookups ignore case. A null name becomes the empty key, and a
    // later call replaces the earlier list.
    m->defaultAttributes[ToLowerText(pStrControlName ? pStrControlName : L"")] =
        pStrControlAttrList ? pStrControlAttrList : L"";
}

LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const
{
    auto it = m->defaultAttributes.find(ToLowerText(pStrControlName ? pStrControlName : L""));
    // The pointer refers to the string stored in the map and stays valid until that entry is
    // replaced.
    return it == m->defaultAttributes.end() ? nullptr : it->second.c_str();
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl)
{
    if (!pControl)
        return;
    // The control is unhooked from focus, hover, click, tooltip and timers before it is detached
    // and queued.
    ReapObjects(pControl);
    pControl->SetManager(this, nullptr, false);
    m->delayedCleanup.push_back(pControl);
    // Only one cleanup message is posted while one is pending. If posting fails, cleanupPosted
    // stays false and the next call tries again.
    if (m->hWnd && !m->cleanupPosted) {
        m->cleanupPosted = ::PostMessageW(m->hWnd, MsgCleanup(), 0, 0) != FALSE;
    }
}

}  // namespace DuiLib
