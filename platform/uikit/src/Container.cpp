/*
 * Keeps an ordered list of child controls, and owns and deletes them while auto-destroy is on. It
 * passes its visibility and paint manager down to them, paints them clipped to its own rectangle
 * and searches the tree below it. Layout happens in SetPos: the base class stores the container's
 * rectangle, then the children are placed inside it less the inset. Vertical and horizontal
 * layouts share StackItems, which divides one axis between the children. The tab layout keeps only
 * its selected page visible and stretches that page over the content with FillItems.
 */
#include "uikit/UIContainer.h"

#include "TextCase.h"

#include <algorithm>

#include "Util.h"
#include "uikit/UIManager.h"

namespace DuiLib {

using namespace detail;

// ---------------------------------------------------------------- CContainerUI

CContainerUI::CContainerUI() = default;

// Children are deleted only while auto-destroy is on; otherwise whoever added them still owns
// them.
CContainerUI::~CContainerUI()
{
    if (m_bAutoDestroy) {
        for (CControlUI* p : m_items)
            delete p;
    }
    m_items.clear();
}

LPCTSTR CContainerUI::GetClass() const
{
    return L"ContainerUI";
}
// Answers the container name with this and the IContainerUI name with that interface's pointer;
// any other name goes to CControlUI.
LPVOID CContainerUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_CONTAINER))
        return this;
    if (EqualsNoCase(pstrName, DUI_CTR_ICONTAINER))
        return static_cast<IContainerUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

// Out-of-range indexes, negative ones included, give null rather than failing.
CControlUI* CContainerUI::GetItemAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[iIndex];
}

// A linear search by pointer, so the cost grows with the child count; -1 when the control is not a
// direct child.
int CContainerUI::GetItemIndex(CControlUI* pControl) const
{
    auto it = std::find(m_items.begin(), m_items.end(), pControl);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// iIndex is the position after the move and must be below the current count. Example: [A,B,C] with
// A moved to 2 erases to [B,C], then inserts to give [B,C,A].
bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex)
{
    int cur = GetItemIndex(pControl);
    if (cur < 0 || iIndex < 0 || iIndex >= static_cast<int>(m_items.size()))
        return false;
    m_items.erase(m_items.begin() + cur);
    m_items.insert(m_items.begin() + iIndex, pControl);
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const
{
    return static_cast<int>(m_items.size());
}

bool CContainerUI::Add(CControlUI* pControl)
{
    return AddAt(pControl, static_cast<int>(m_items.size()));
}

// iIndex may equal the count, which appends. The child takes the container's visibility, then
// either joins the manager through InitControls or just records this container as its parent until
// a manager arrives.
bool CContainerUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (!pControl || iIndex < 0 || iIndex > static_cast<int>(m_items.size()))
        return false;
    m_items.insert(m_items.begin() + iIndex, pControl);
    pControl->SetInternVisible(IsVisible());
    if (m_pManager) {
        m_pManager->InitControls(pControl, this);
    } else {
        pControl->SetManager(nullptr, this, false);
    }
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* pControl, bool bDoNotDestroy)
{
    int i = GetItemIndex(pControl);
    if (i < 0)
        return false;
    return RemoveAt(i, bDoNotDestroy);
}

// The child leaves the list and the manager's bookkeeping first. With a manager, deletion waits
// until the current message is done, because the child may be the one handling it. bDoNotDestroy
// hands ownership back to the caller.
bool CContainerUI::RemoveAt(int iIndex, bool bDoNotDestroy)
{
    CControlUI* p = GetItemAt(iIndex);
    if (!p)
        return false;
    m_items.erase(m_items.begin() + iIndex);
    if (m_pManager)
        m_pManager->ReapObjects(p);
    if (!bDoNotDestroy && m_bAutoDestroy) {
        if (m_pManager) {
            m_pManager->AddDelayedCleanup(p);
        } else {
            delete p;
        }
    }
    NeedUpdate();
    return true;
}

// Removes from the end so that each erase shifts nothing.
void CContainerUI::RemoveAll()
{
    while (!m_items.empty())
        RemoveAt(static_cast<int>(m_items.size()) - 1);
}

RECT CContainerUI::GetInset() const
{
    return m_rcInset;
}
void CContainerUI::SetInset(RECT rcInset)
{
    m_rcInset = rcInset;
    NeedUpdate();
}
int CContainerUI::GetChildPadding() const
{
    return m_iChildPadding;
}
void CContainerUI::SetChildPadding(int iPadding)
{
    m_iChildPadding = iPadding;
    NeedUpdate();
}
bool CContainerUI::IsAutoDestroy() const
{
    return m_bAutoDestroy;
}
void CContainerUI::SetAutoDestroy(bool bAuto)
{
    m_bAutoDestroy = bAuto;
}
bool CContainerUI::IsMouseChildEnabled() const
{
    return m_bMouseChildEnabled;
}
void CContainerUI::SetMouseChildEnabled(bool bEnable)
{
    m_bMouseChildEnabled = bEnable;
}

namespace {
// skip holds the container that searches, so a container sharing the wanted name never finds
// itself.
struct NameSearch {
    LPCTSTR name;
    CControlUI* skip;
};
CControlUI* CALLBACK FindByName(CControlUI* p, LPVOID data)
{
    auto* s = static_cast<NameSearch*>(data);
    if (p != s->skip && p->GetName() == s->name)
        return p;
    return nullptr;
}
}  // namespace

// UIFIND_ME_FIRST offers the container to FindByName first, where it is skipped. The children are
// then walked in list order, so the first match in depth-first pre-order wins. A null name gives
// null.
CControlUI* CContainerUI::FindSubControl(LPCTSTR pstrSubControlName)
{
    if (!pstrSubControlName)
        return nullptr;
    NameSearch s{pstrSubControlName, this};
    return FindControl(FindByName, &s, UIFIND_ALL | UIFIND_ME_FIRST);
}

// An unchanged flag returns early; otherwise every child gets the container's resulting
// IsVisible(), so hiding a container hides its whole subtree.
void CContainerUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible)
        return;
    CControlUI::SetVisible(bVisible);
    for (CControlUI* p : m_items)
        p->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    for (CControlUI* p : m_items)
        p->SetInternVisible(IsVisible());
}

// Children are attached before the container itself, each with this container as its parent.
void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    for (CControlUI* p : m_items)
        p->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

// Subtracts the inset and clamps, so the result never has a negative size. Example: width 10 with
// left and right insets of 8 gives left+8 and right-8; right now lies left of left and is raised
// to equal it, leaving width 0.
RECT CContainerUI::ContentRect(const RECT& rc) const
{
    RECT r = rc;
    r.left += m_rcInset.left;
    r.top += m_rcInset.top;
    r.right -= m_rcInset.right;
    r.bottom -= m_rcInset.bottom;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Float children ignore the inset and padding: they sit at their fixed offset from the container's
// top-left, with their fixed size. Example: container at (100,50), offset (10,5), size 30x20 gives
// (110,55,140,75).
void CContainerUI::SetFloatPos(int iIndex)
{
    CControlUI* p = GetItemAt(iIndex);
    if (!p || !p->IsVisible() || !p->IsFloat())
        return;
    SIZE xy = p->GetFixedXY();
    RECT rc = {m_rcItem.left + xy.cx, m_rcItem.top + xy.cy, 0, 0};
    rc.right = rc.left + p->GetFixedWidth();
    rc.bottom = rc.top + p->GetFixedHeight();
    p->SetPos(rc, false);
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    FillItems(false, 0);
}

// Every visible, non-float child fills the whole content less its own padding, so the children
// overlap; child padding plays no part. With onlyOne, only the child at index is sized, but floats
// are still placed.
void CContainerUI::FillItems(bool onlyOne, int index)
{
    RECT content = ContentRect(m_rcItem);
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* p = m_items[i];
        if (!p->IsVisible())
            continue;
        if (p->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        if (onlyOne && i != index)
            continue;
        RECT pad = p->GetPadding();
        RECT r = {content.left + pad.left, content.top + pad.top, content.right - pad.right,
                  content.bottom - pad.bottom};
        p->SetPos(r, false);
    }
}

// Nothing is drawn when the dirty area misses this control. The clip is narrowed to the overlap
// for the children and restored with RestoreDC afterwards. Children are skipped when they lie
// outside that overlap, and each one gets the whole overlap as its paint rectangle.
void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem))
        return;
    CControlUI::DoPaint(hDC, rcPaint);
    if (m_items.empty())
        return;
    int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcTemp.left, rcTemp.top, rcTemp.right, rcTemp.bottom);
    for (CControlUI* p : m_items) {
        if (!p->IsVisible())
            continue;
        RECT rcChild;
        if (!::IntersectRect(&rcChild, &rcTemp, &p->GetPos()))
            continue;
        p->DoPaint(hDC, rcTemp);
    }
    ::RestoreDC(hDC, saved);
}

// Attribute names match without regard to case; names not handled here fall through to CControlUI.
void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const std::wstring n = ToLowerText(pstrName ? pstrName : L"");
    if (n == L"inset") {
        SetInset(ParseRect(pstrValue));
    } else if (n == L"childpadding") {
        SetChildPadding(ParseInt(pstrValue));
    } else if (n == L"mousechild") {
        SetMouseChildEnabled(ParseBool(pstrValue));
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

// With UIFIND_HITTEST, pData must point to a POINT. A failed visible, enabled or hit filter prunes
// the whole subtree. With mouse-child off, a hit test never enters the children. Without ME_FIRST,
// the children are asked before the container, so the deepest match wins. TOP_FIRST walks the last
// child first, and DoPaint paints that child last.
CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible())
        return nullptr;
    if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled())
        return nullptr;
    if ((uFlags & UIFIND_HITTEST) != 0) {
        if (!::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData)))
            return nullptr;
    }
    CControlUI* pResult = nullptr;
    if ((uFlags & UIFIND_ME_FIRST) != 0) {
        pResult = CControlUI::FindControl(Proc, pData, uFlags);
        if (pResult)
            return pResult;
    }
    bool walkChildren = !((uFlags & UIFIND_HITTEST) != 0 && !m_bMouseChildEnabled);
    if (walkChildren) {
        if ((uFlags & UIFIND_TOP_FIRST) != 0) {
            for (int i = GetCount() - 1; i >= 0; --i) {
                pResult = m_items[i]->FindControl(Proc, pData, uFlags);
                if (pResult)
                    return pResult;
            }
        } else {
            for (CControlUI* p : m_items) {
                pResult = p->FindControl(Proc, pData, uFlags);
                if (pResult)
                    return pResult;
            }
        }
    }
    if ((uFlags & UIFIND_ME_FIRST) == 0)
        pResult = CControlUI::FindControl(Proc, pData, uFlags);
    return pResult;
}

// ---------------------------------------------------------------- layouts

namespace {
// When lo exceeds hi the result is lo, because max is applied last.
int Clamp(int v, int lo, int hi)
{
    return std::max(lo, std::min(v, hi));
}
}  // namespace

LPCTSTR CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayoutUI";
}
LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_VERTICALLAYOUT))
        return this;
    return CContainerUI::GetInterface(pstrName);
}

namespace {
// Reads sizes along one axis: the main axis is the one the children share (height in a vertical
// layout, width in a horizontal one); the cross axis is the one each child fills on its own.
struct Axis {
    bool vertical;
    LONG Main(SIZE s) const { return vertical ? s.cy : s.cx; }
    LONG Cross(SIZE s) const { return vertical ? s.cx : s.cy; }
    LONG& MainRef(SIZE& s) const { return vertical ? s.cy : s.cx; }
    int MainLead(RECT p) const { return vertical ? p.top : p.left; }
    int CrossLead(RECT p) const { return vertical ? p.left : p.top; }
    int MainPad(RECT p) const { return vertical ? p.top + p.bottom : p.left + p.right; }
    int CrossPad(RECT p) const { return vertical ? p.left + p.right : p.top + p.bottom; }
    int MainClamp(CControlUI* c, int v) const
    {
        return vertical ? Clamp(v, c->GetMinHeight(), c->GetMaxHeight()) : Clamp(v, c->GetMinWidth(), c->GetMaxWidth());
    }
    int CrossClamp(CControlUI* c, int v) const
    {
        return vertical ? Clamp(v, c->GetMinWidth(), c->GetMaxWidth()) : Clamp(v, c->GetMinHeight(), c->GetMaxHeight());
    }
    RECT Rect(int mainStart, int crossStart, int mainSize, int crossSize) const
    {
        return vertical ? RECT{crossStart, mainStart, crossStart + crossSize, mainStart + mainSize}
                        : RECT{mainStart, crossStart, mainStart + mainSize, crossStart + crossSize};
    }
};
}  // namespace

// Fixed sizes along the main axis first; what is left is shared by the children without one, the
// last of them taking the remainder, so the children always fill the content exactly.
void CContainerUI::StackItems(bool vertical)
{
    // The first pass only measures; it skips hidden and float children, as the placing pass does.
    const Axis axis{vertical};
    RECT content = ContentRect(m_rcItem);
    SIZE avail = {content.right - content.left, content.bottom - content.top};
    int adjustables = 0, fixed = 0, counted = 0;
    for (CControlUI* p : m_items) {
        if (!p->IsVisible() || p->IsFloat())
            continue;
        SIZE sz = p->EstimateSize(avail);
        // A main-axis size of 0 from EstimateSize marks a child that shares the spare space; any
        // other size is clamped to its min and max.
        if (axis.Main(sz) == 0) {
            ++adjustables;
        } else {
            fixed += axis.MainClamp(p, axis.Main(sz));
        }
        fixed += axis.MainPad(p->GetPadding());
        ++counted;
    }
    // One child gap between each pair of counted children. Example: three children with
    // childpadding 5 add 10.
    if (counted > 1)
        fixed += (counted - 1) * m_iChildPadding;
    // spare can be negative when fixed sizes overflow; max then keeps the share and remainder at 0
    // rather than negative. Example: main 300 minus fixed 109 leaves 191; two adjustables get 95
    // each, and the remainder of 1 goes to the second.
    const LONG spare = axis.Main(avail) - fixed;
    int expand = adjustables > 0 ? std::max(0L, spare / adjustables) : 0;
    int remainder = adjustables > 0 ? std::max(0L, spare - expand * adjustables) : 0;
    int pos = axis.MainLead(content), adjustSeen = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* p = m_items[i];
        if (!p->IsVisible())
            continue;
        if (p->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        RECT pad = p->GetPadding();
        SIZE sz = p->EstimateSize(avail);
        if (axis.Main(sz) == 0) {
            ++adjustSeen;
            // The remainder is given to the last adjustable child; the result is still clamped by
            // its min and max below.
            axis.MainRef(sz) = expand + (adjustSeen == adjustables ? remainder : 0);
        }
        const int main = axis.MainClamp(p, axis.Main(sz));
        // A cross size of 0 stretches the child over the content's cross extent less its cross
        // padding; a set size is clamped instead.
        const int cross =
            axis.Cross(sz) == 0 ? axis.Cross(avail) - axis.CrossPad(pad) : axis.CrossClamp(p, axis.Cross(sz));
        p->SetPos(axis.Rect(pos + axis.MainLead(pad), axis.CrossLead(content) + axis.CrossLead(pad), main,
                            std::max(0, cross)),
                  false);
        // The next child starts after this one's size, its padding on both sides and the child
        // gap.
        pos += main + axis.MainPad(pad) + m_iChildPadding;
    }
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    StackItems(true);
}

LPCTSTR CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayoutUI";
}
LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_HORIZONTALLAYOUT))
        return this;
    return CContainerUI::GetInterface(pstrName);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    StackItems(false);
}

// ---------------------------------------------------------------- CTabLayoutUI

LPCTSTR CTabLayoutUI::GetClass() const
{
    return L"TabLayoutUI";
}
LPVOID CTabLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (EqualsNoCase(pstrName, DUI_CTR_TABLAYOUT))
        return this;
    return CContainerUI::GetInterface(pstrName);
}

bool CTabLayoutUI::Add(CControlUI* pControl)
{
    return AddAt(pControl, GetCount());
}

// The first visible page added while nothing is selected becomes the selection. Every other page
// is hidden, and the selection index moves up when the insert lands at or before it. Example:
// selection 1, insert at 0 gives selection 2.
bool CTabLayoutUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (!CContainerUI::AddAt(pControl, iIndex))
        return false;
    if (m_iCurSel == -1 && pControl->IsVisible()) {
        m_iCurSel = iIndex;
    } else {
        if (m_iCurSel >= 0 && iIndex <= m_iCurSel)
            ++m_iCurSel;
        pControl->SetVisible(false);
    }
    return true;
}

// Removing the selected page selects the first page left, if any; removing an earlier page moves
// the index down by one.
bool CTabLayoutUI::Remove(CControlUI* pControl, bool bDoNotDestroy)
{
    int index = GetItemIndex(pControl);
    if (index < 0)
        return false;
    bool ret = CContainerUI::RemoveAt(index, bDoNotDestroy);
    if (!ret)
        return false;
    if (m_iCurSel == index) {
        m_iCurSel = -1;
        if (GetCount() > 0)
            SelectItem(0);
    } else if (m_iCurSel > index) {
        --m_iCurSel;
    }
    return true;
}

// The selection is cleared first, so the index never points past the emptied list.
void CTabLayoutUI::RemoveAll()
{
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

int CTabLayoutUI::GetCurSel() const
{
    return m_iCurSel;
}

// Reselecting the current page only shows it again when it was hidden and the tab is visible. A
// new selection sets the visibility of every page and asks for layout of both the tab and its
// parent. The notification carries the new index in wParam and the old one, possibly -1, in
// lParam.
bool CTabLayoutUI::SelectItem(int iIndex, bool bTriggerEvent)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return false;
    if (iIndex == m_iCurSel) {
        CControlUI* cur = GetItemAt(iIndex);
        if (cur && !cur->IsVisible() && IsVisible())
            cur->SetVisible(true);
        return true;
    }
    int old = m_iCurSel;
    m_iCurSel = iIndex;
    for (int i = 0; i < GetCount(); ++i)
        m_items[i]->SetVisible(i == iIndex);
    NeedParentUpdate();
    NeedUpdate();
    if (m_pManager && bTriggerEvent)
        m_pManager->SendNotify(this, DUI_MSGTYPE_TABSELECT, static_cast<WPARAM>(iIndex), static_cast<LPARAM>(old));
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl, bool bTriggerEvent)
{
    int i = GetItemIndex(pControl);
    return i >= 0 && SelectItem(i, bTriggerEvent);
}

// Only the selected page is sized, floats apart; with no selection (-1) no other child is placed.
void CTabLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    FillItems(true, m_iCurSel);
}

void CTabLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (EqualsNoCase(pstrName, L"selectedid")) {
        // A layout gives the attributes before the pages: the page is chosen once they exist (DoInit).
        m_iInitSel = ParseInt(pstrValue);
        // Selects at once only when the page already exists. A negative value passes this check,
        // but SelectItem rejects it.
        if (m_iInitSel < GetCount())
            SelectItem(m_iInitSel);
        return;
    }
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

// Applies the stored selectedid once the pages have been added; an index beyond the page count is
// ignored.
void CTabLayoutUI::DoInit()
{
    if (m_iInitSel >= 0 && m_iInitSel < GetCount())
        SelectItem(m_iInitSel);
}

}  // namespace DuiLib
