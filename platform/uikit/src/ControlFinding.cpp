// Finding a window's controls by name or by point.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

namespace {
// Holds the search state: the wanted name and the last control that matched it.
struct LastByName {
    LPCTSTR name;
    CControlUI* found;
};
CControlUI* CALLBACK CollectByName(CControlUI* p, LPVOID data)
{
    auto* s = static_cast<LastByName*>(data);
    // Returning nullptr keeps the walk going, so the last match in visiting order is the one
    // returned.
    if (p->GetName() == s->name)
        s->found = p;  // keep walking: the later one wins
    return nullptr;
}
CControlUI* CALLBACK FirstHit(CControlUI* p, LPVOID)
{
    return p;
}
}  // namespace

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const
{
    // A missing root, a null name or an empty name gives nullptr.
    if (!m->root || !pstrName || !*pstrName)
        return nullptr;
    LastByName s{pstrName, nullptr};
    m->root->FindControl(CollectByName, &s, UIFIND_ALL | UIFIND_ME_FIRST);
    return s.found;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const
{
    if (!m->root)
        return nullptr;
    // FirstHit accepts the first control offered, which is the first visible, mouse-enabled
    // control containing pt in top-first order.
    return m->root->FindControl(FirstHit, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const
{
    // Unlike FindControl by name, this does not reject an empty name.
    if (!pParent || !pstrName)
        return nullptr;
    LastByName s{pstrName, nullptr};
    pParent->FindControl(CollectByName, &s, UIFIND_ALL | UIFIND_ME_FIRST);
    return s.found;
}

}  // namespace DuiLib
