#include "child_layout_ui.h"

#include "dialog_builder.h"
#include "paint_manager.h"

namespace ZelUI {

LPCTSTR CChildLayoutUI::GetClass() const { return _T("ChildLayoutUI"); }

LPVOID CChildLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ChildLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CChildLayoutUI::SetChildLayoutXML(LPCTSTR pXML) { m_pstrXMLFile = pXML; }

void CChildLayoutUI::Init()
{
    CContainerUI::Init();
    // Built once, when the control first gets its manager; later initialisations keep what is there.
    if (m_pstrXMLFile.IsEmpty() || GetChildCount() > 0) return;
    CDialogBuilder builder;
    builder.Create(STRINGorID(m_pstrXMLFile.GetData()), NULL, NULL, m_pManager, this);
}

void CChildLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("xmlfile")) == 0)
        SetChildLayoutXML(pstrValue);
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
