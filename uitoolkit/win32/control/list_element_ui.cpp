/*
 * A text list item. Selection, activation and state painting go to the CListItemState helpers.
 * PaintText fills in, field by field, whatever the item leaves unset from its owner's ListItemLook
 * before drawing through CLabelUI::DrawLabelText.
 */
#include "list_element_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"

namespace ZelUI {

LPVOID CListElementUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListItem")) == 0) return static_cast<IListItemUI*>(this);
    if (_tcscmp(pstrName, _T("ListElement")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

bool CListElementUI::Select(bool bSelect) { return SetSelectedState(*this, bSelect); }

bool CListElementUI::Activate() { return ActivateItem(*this); }

void CListElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("selected")) == 0)
        Select(ParseBool(pstrValue));
    else
        CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CListElementUI::PaintStatusImage(HDC hDC) { PaintItemState(*this, hDC, m_bHot); }

void CListElementUI::PaintText(HDC hDC)
{
    // Without an owner look or a manager, the item paints exactly like a plain label.
    const ListItemLook* look = OwnerLook();
    if (look == NULL || m_pManager == NULL) {
        CLabelUI::PaintText(hDC);
        return;
    }
    TextSettings settings = OwnTextSettings();
    // Font -1 counts as unset. The owner's alignment replaces the whole style; if the owner only
    // set ellipsis, just that bit is copied.
    if (settings.font == -1) settings.font = look->font;
    if (look->hasAlign)
        settings.style = look->textStyle;
    else if (look->hasEllipsis)
        settings.style = (settings.style & ~DT_END_ELLIPSIS) | (look->textStyle & DT_END_ELLIPSIS);
    // All-zero padding counts as unset, so an item whose padding is all zero takes the owner's
    // padding.
    const RECT& own = m_rcTextPadding;
    if (own.left == 0 && own.top == 0 && own.right == 0 && own.bottom == 0) settings.padding = look->textPadding;
    // Tagged text is on if either the item or the owner asks for it.
    settings.html = settings.html || look->showHtml;
    DWORD color = ItemTextColor(*this, m_bHot, m_dwTextColor);
    // A state colour of 0 falls back to the manager's normal or disabled default.
    if (color == 0) color = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
    DrawLabelText(hDC, m_sText, color, settings);
}

} // namespace ZelUI
