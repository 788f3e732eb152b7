/*
 * Dispatches a notification through a class's message maps. It walks the class's own map first and
 * then each base map by pfnGetBaseMap. Within a map it calls the first entry whose type equals the
 * notification's type and whose control name is empty or equals the sender's name. At most one
 * handler runs per notification.
 */
#include "uikit/UIControl.h"
#include "uikit/UIDefine.h"

namespace DuiLib {

DUI_BASE_BEGIN_MESSAGE_MAP(CNotifyPump)
DUI_END_MESSAGE_MAP()

namespace {

const DUI_MSGMAP* BaseMap(const DUI_MSGMAP* map)
{
    return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr;
}

// An empty control name matches any sender, even a null one. A named entry needs a sender with
// that name.
bool EntryNames(const DUI_MSGMAP_ENTRY& entry, const TNotifyUI& msg)
{
    if (entry.sMsgType != msg.sType)
        return false;
    return entry.sCtrlName.IsEmpty() || (msg.pSender && entry.sCtrlName == msg.pSender->GetName());
}

}  // namespace

void CNotifyPump::NotifyPump(TNotifyUI& msg)
{
    LoopDispatch(msg);
}

bool CNotifyPump::LoopDispatch(TNotifyUI& msg)
{
    for (const DUI_MSGMAP* map = GetMessageMap(); map; map = BaseMap(map)) {
        // Each entry list ends with a DuiSig_end entry, which is never matched.
        for (const DUI_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != DuiSig_end; ++e) {
            if (EntryNames(*e, msg)) {
                (this->*(e->pfn))(msg);
                return true;
            }
        }
    }
    return false;
}

}  // namespace DuiLib
