/*
 * Keeps one visible child as the selected page. Adding a child hides every page except the first
 * visible one added while nothing is selected. Removal shifts the current index or picks a new
 * page, and SelectItem shows the chosen page, focuses it and sends tabselect with the new and the
 * old index.
 */
#include "tab_layout_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"

namespace ZelUI {

CTabLayoutUI::CTabLayoutUI() : m_iCurSel(-1) {}

LPCTSTR CTabLayoutUI::GetClass() const { return _T("TabLayoutUI"); }

LPVOID CTabLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TabLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

bool CTabLayoutUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    // The first visible child added while nothing is selected becomes the selection. Every other
    // child is hidden, whatever its own visibility.
    if (m_iCurSel == -1 && pControl->IsVisible())
        m_iCurSel = GetItemIndex(pControl);
    else
        pControl->SetVisible(false);
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* pControl)
{
    const int index = GetItemIndex(pControl);
    if (!CContainerUI::Remove(pControl)) return false;
    // Removing the selected page selects the first remaining one. m_iCurSel is set to -1 first;
    // otherwise SelectItem would return early for index 0 and leave that page hidden.
    if (m_iCurSel == index) {
        m_iCurSel = -1;
        if (GetCount() > 0) SelectItem(0);
    } else if (m_iCurSel > index) {
        --m_iCurSel;
    }
    return true;
}

void CTabLayoutUI::RemoveAll()
{
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

bool CTabLayoutUI::SelectItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount()) return false;
    if (iIndex == m_iCurSel) return true;
    const int previous = m_iCurSel;
    m_iCurSel = iIndex;
    for (int i = 0; i < GetCount(); ++i) {
        GetItemAt(i)->SetVisible(i == iIndex);
        if (i == iIndex) GetItemAt(i)->SetFocus();
    }
    NeedParentUpdate();
    if (m_pManager != NULL) {
        m_pManager->SetNextTabControl();
        m_pManager->SendNotify(this, _T("tabselect"), m_iCurSel, previous);
    }
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl) { return SelectItem(GetItemIndex(pControl)); }

void CTabLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("selectedid")) == 0)
        SelectItem(ParseNumber(pstrValue));
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
