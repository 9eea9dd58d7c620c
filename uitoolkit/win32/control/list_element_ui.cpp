#include "list_element_ui.h"

#include "attribute_values.h"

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

} // namespace ZelUI
