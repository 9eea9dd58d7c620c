/*
 * Holds the appearance a list owner gives its items and fills it from skin attributes.
 * SetListItemLookAttribute accepts only names starting with "item". A following "selected", "hot"
 * or "disabled" routes the rest of the name to that state's look, and anything else goes to the
 * normal state. ForState picks one of the four state looks when an item paints.
 */
#include "list_item_look.h"

#include "attribute_values.h"

namespace ZelUI {

const ItemStateLook& ListItemLook::ForState(bool enabled, bool isSelected, bool isHot) const
{
    // Disabled wins over selected, and selected over hot; a disabled, selected item uses the
    // disabled look.
    if (!enabled) return disabled;
    if (isSelected) return selected;
    if (isHot) return hot;
    return normal;
}

namespace {

// "textcolor", "bkcolor" and "image" of one state, the name already stripped of "item" and the state.
bool SetStateAttribute(ItemStateLook& state, const CUIString& rest, LPCTSTR pstrValue)
{
    // Returns false for names it does not know, so the caller can pass them on.
    if (rest == _T("textcolor"))
        state.textColor = ParseColor(pstrValue);
    else if (rest == _T("bkcolor"))
        state.bkColor = ParseColor(pstrValue);
    else if (rest == _T("image") || rest == _T("bkimage"))
        state.image = pstrValue;
    else
        return false;
    return true;
}

UINT ParseItemAlign(const CUIString& value)
{
    // Item text is always one vertically centred line. "center" is tested before "right", so
    // "center right" gives centre; with neither, left.
    UINT style = DT_VCENTER | DT_SINGLELINE;
    if (value.Find(_T("center")) >= 0) return style | DT_CENTER;
    if (value.Find(_T("right")) >= 0) return style | DT_RIGHT;
    return style | DT_LEFT;
}

} // namespace

bool SetListItemLookAttribute(ListItemLook& look, LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    // For example, "itemhotbkcolor" leaves "hotbkcolor", which sets the hot state's bkColor.
    if (name.Left(4) != _T("item")) return false;
    const CUIString rest = name.Mid(4);
    if (rest == _T("font"))
        look.font = ParseNumber(pstrValue);
    else if (rest == _T("align")) {
        // The ellipsis bit survives a new alignment; hasAlign tells list items to take the whole
        // style.
        look.textStyle = ParseItemAlign(pstrValue) | (look.textStyle & DT_END_ELLIPSIS);
        look.hasAlign = true;
    } else if (rest == _T("endellipsis")) {
        look.hasEllipsis = true;
        if (ParseBool(pstrValue))
            look.textStyle |= DT_END_ELLIPSIS;
        else
            look.textStyle &= ~DT_END_ELLIPSIS;
    } else if (rest == _T("textpadding")) {
        long n[4];
        ParseNumberList(pstrValue, n, 4);
        look.textPadding = RECT{n[0], n[1], n[2], n[3]};
    } else if (rest == _T("showhtml"))
        look.showHtml = ParseBool(pstrValue);
    else if (rest == _T("altbk"))
        look.altBk = ParseBool(pstrValue);
    else if (rest == _T("linecolor"))
        look.lineColor = ParseColor(pstrValue);
    else if (rest.Left(8) == _T("selected"))
        return SetStateAttribute(look.selected, rest.Mid(8), pstrValue);
    else if (rest.Left(3) == _T("hot"))
        return SetStateAttribute(look.hot, rest.Mid(3), pstrValue);
    else if (rest.Left(8) == _T("disabled"))
        return SetStateAttribute(look.disabled, rest.Mid(8), pstrValue);
    else
        return SetStateAttribute(look.normal, rest, pstrValue);
    return true;
}

} // namespace ZelUI
