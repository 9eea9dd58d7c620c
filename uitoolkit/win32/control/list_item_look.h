// ListItemLook: how a list or a combo paints its items, from the owner's "item..." attributes. Items ask
// their owner for it while painting, so one attribute on the list restyles every row.
#pragma once

#include "ui_base.h"

namespace ZelUI {

class CControlUI;

// The appearance of items in one state (normal, selected, hot, disabled); 0 colours are unset.
struct ItemStateLook
{
    DWORD textColor = 0;
    DWORD bkColor = 0;
    CUIString image;
};

struct ListItemLook
{
    int font = -1;
    bool hasAlign = false;    // the text style below replaces the item's own only when "itemalign" was given
    bool hasEllipsis = false; // "itemendellipsis" given: its end ellipsis applies even without "itemalign"
    UINT textStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    RECT textPadding = {0, 0, 0, 0};
    bool showHtml = false;
    bool altBk = false; // the normal background colour only on every second row, for stripes
    DWORD lineColor = 0;
    ItemStateLook normal, selected, hot, disabled;

    // The look of an item in the given state; the more specific states win.
    const ItemStateLook& ForState(bool enabled, bool isSelected, bool isHot) const;
};

// Applies one "item..." attribute; false when the name is not an item attribute.
bool SetListItemLookAttribute(ListItemLook& look, LPCTSTR pstrName, LPCTSTR pstrValue);

} // namespace ZelUI
