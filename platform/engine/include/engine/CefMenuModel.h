// The entries of a context menu, which the context-menu handler may change before it shows.
#pragma once

#include <vector>

#include "CefRefCounting.h"
#include "CefString.h"

enum cef_menu_id_t {
    MENU_ID_RELOAD = 102,
    // Command ids from here on belong to the program.
    MENU_ID_USER_FIRST = 26500,
    MENU_ID_USER_LAST = 28500,
};

enum cef_event_flags_t {
    EVENTFLAG_NONE = 0,
    EVENTFLAG_SHIFT_DOWN = 1 << 1,
    EVENTFLAG_CONTROL_DOWN = 1 << 2,
    EVENTFLAG_ALT_DOWN = 1 << 3,
};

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

// Where the menu was asked for.
class CefContextMenuParams : public CefBaseRefCounted {
public:
    virtual int GetXCoord() = 0;
    virtual int GetYCoord() = 0;
};

// Given to a handler that shows the menu itself.
class CefRunContextMenuCallback : public CefBaseRefCounted {
public:
    virtual void Continue(int commandId, cef_event_flags_t eventFlags) = 0;
    virtual void Cancel() = 0;
};
