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
    builder.SetEnclosingDocuments(EnclosingChildLayouts());
    builder.Create(STRINGorID(m_pstrXMLFile.GetData()), NULL, NULL, m_pManager, this);
}

int CChildLayoutUI::EnclosingChildLayouts() const
{
    // Each child layout above this one holds a document of its own: a skin that includes itself through
    // child layouts nests them, built one after another rather than inside one another.
    int count = 0;
    for (CControlUI* parent = GetParent(); parent != NULL; parent = parent->GetParent())
        if (parent->GetInterface(_T("ChildLayout")) != NULL) ++count;
    return count;
}

void CChildLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("xmlfile")) == 0)
        SetChildLayoutXML(pstrValue);
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
