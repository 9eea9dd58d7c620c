// CListItemState: the item behaviour the plain and the container list elements share: index, owner and
// selected state, and the mouse and keyboard handling of an item ("itemclick" before selecting itself
// through its list, "itemactivate" on a double click or Return, the hot look on mouse enter and leave).
#pragma once

#include "control_ui.h"
#include "list_interfaces.h"

namespace ZelUI {

class CListItemState : public IListItemUI
{
public:
    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int iIndex) override { m_iIndex = iIndex; }
    IListOwnerUI* GetOwner() override { return m_pOwner; }
    void SetOwner(CControlUI* pOwner) override;
    bool IsSelected() const override { return m_bSelected; }

protected:
    // Mouse and keyboard handling common to list items; returns true when the event was consumed.
    bool HandleItemEvent(CControlUI& self, TEventUI& event, bool& hot);
    void SelectThroughOwner(CControlUI& self);
    bool SetSelectedState(CControlUI& self, bool bSelect);
    bool ActivateItem(CControlUI& self);
    void PaintItemState(CControlUI& self, HDC hDC, bool hot) const;
    // The item's text colour in its state: the owner's state colour, else the item's own, else the owner's.
    DWORD ItemTextColor(const CControlUI& self, bool hot, DWORD ownColor) const;
    const ListItemLook* OwnerLook() const;

    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = NULL;
    bool m_bSelected = false;
};

} // namespace ZelUI
