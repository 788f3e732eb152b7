/*
 * Holds a menu as a plain list of command id and label pairs; clearing and adding always succeed.
 */
#include "include/cef_menu_model.h"

bool CefMenuModel::Clear()
{
    items_.clear();
    return true;
}

bool CefMenuModel::AddItem(int commandId, const CefString& label)
{
    items_.push_back(Item{commandId, label});
    return true;
}
