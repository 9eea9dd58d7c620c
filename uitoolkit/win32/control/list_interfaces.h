// The two interfaces that tie list items to their list: an item knows its index, its owner and whether it
// is selected ("ListItem"); the owner selects items by index ("IListOwner").
#pragma once

#include "list_item_look.h"
#include "ui_base.h"

namespace ZelUI {

class IListOwnerUI
{
public:
    virtual ~IListOwnerUI() = default;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int iIndex, bool bTakeFocus = false) = 0;
    // How the owner wants its items painted; NULL leaves the items to their own attributes.
    virtual const ListItemLook* GetItemLook() const { return NULL; }
    // An item selected itself (a skin's "selected", a program's Select): the owner takes it as its
    // selection without a notification, so only one item is selected and GetCurSel names it.
    virtual void AdoptSelection(int iIndex) {}
    // Keys an item has the focus for but does not handle itself (moving through the rows).
    virtual bool HandleItemKey(TEventUI& event) { return false; }
};

class IListItemUI
{
public:
    virtual ~IListItemUI() = default;
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int iIndex) = 0;
    virtual IListOwnerUI* GetOwner() = 0;
    virtual void SetOwner(CControlUI* pOwner) = 0;
    virtual bool IsSelected() const = 0;
    virtual bool Select(bool bSelect = true) = 0;
};

} // namespace ZelUI
