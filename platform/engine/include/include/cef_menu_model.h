// The entries of a context menu, which the context-menu handler may change before it shows.
#pragma once

#include <vector>

#include "include/cef_base.h"

class ENGINE_EXPORT CefMenuModel : public CefBaseRefCounted {
public:
    static CefRefPtr<CefMenuModel> Create() { return new CefMenuModel(); }

    bool Clear();
    size_t GetCount() const { return items_.size(); }
    bool AddItem(int commandId, const CefString& label);
    bool AddSeparator() { return AddItem(-1, CefString()); }
    // -1 for a separator or an index out of range.
    int GetCommandIdAt(size_t index) const { return index < items_.size() ? items_[index].commandId : -1; }
    CefString GetLabelAt(size_t index) const { return index < items_.size() ? items_[index].label : CefString(); }

private:
    struct Item {
        int commandId;
        CefString label;
    };
    CefMenuModel() = default;

    std::vector<Item> items_;

    IMPLEMENT_REFCOUNTING(CefMenuModel);
};
