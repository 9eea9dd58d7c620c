/*
 * A list row that holds its own controls. It joins the horizontal layout with the CListItemState
 * helpers, and its selection, activation, event handling and state painting all go to those
 * helpers with this control and its m_bHot flag.
 */
#include "list_container_element_ui.h"

#include "attribute_values.h"

namespace ZelUI {

LPVOID CListContainerElementUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListItem")) == 0) return static_cast<IListItemUI*>(this);
    if (_tcscmp(pstrName, _T("ListContainerElement")) == 0) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

bool CListContainerElementUI::Select(bool bSelect) { return SetSelectedState(*this, bSelect); }

bool CListContainerElementUI::Activate() { return ActivateItem(*this); }

void CListContainerElementUI::DoEvent(TEventUI& event)
{
    // Events the item helper does not take go on to the horizontal layout's handling.
    if (!HandleItemEvent(*this, event, m_bHot)) CHorizontalLayoutUI::DoEvent(event);
}

void CListContainerElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    // A skin's "selected" goes through Select, so it follows the same path as a selection made by
    // a program.
    if (_tcscmp(pstrName, _T("selected")) == 0)
        Select(ParseBool(pstrValue));
    else
        CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

void CListContainerElementUI::PaintStatusImage(HDC hDC) { PaintItemState(*this, hDC, m_bHot); }

} // namespace ZelUI
