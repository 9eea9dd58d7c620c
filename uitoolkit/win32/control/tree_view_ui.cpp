#include "tree_view_ui.h"

#include "paint_manager.h"

namespace ZelUI {

CTreeNodeUI::CTreeNodeUI(CTreeNodeUI* pParentNode)
    : m_pParentNode(pParentNode), m_pTreeView(NULL), m_pHoriz(new CHorizontalLayoutUI), m_pText(new CLabelUI)
{
    SetFixedHeight(22);
    m_pHoriz->Add(m_pText);
    CListContainerElementUI::Add(m_pHoriz);
}

LPVOID CTreeNodeUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TreeNode")) == 0) return this;
    return CListContainerElementUI::GetInterface(pstrName);
}

bool CTreeNodeUI::AddChildNode(CTreeNodeUI* pNode)
{
    if (pNode == NULL) return false;
    // A node added to a node that is already listed is listed after its new parent's whole subtree.
    CTreeNodeUI* last = this;
    while (last->GetCountChild() > 0) last = last->GetChildNode(last->GetCountChild() - 1);
    pNode->SetParentNode(this);
    m_children.push_back(pNode);
    if (m_pTreeView != NULL) m_pTreeView->AddNodeTree(pNode, m_pTreeView->GetItemIndex(last) + 1);
    return true;
}

CTreeNodeUI* CTreeNodeUI::GetChildNode(int index) const
{
    return (index >= 0 && index < GetCountChild()) ? m_children[index] : NULL;
}

void CTreeNodeUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_DBLCLICK) {
        if (m_pManager != NULL && IsEnabled()) m_pManager->SendNotify(this, _T("itemdbclick"));
        return;
    }
    CListContainerElementUI::DoEvent(event);
}

void CTreeNodeUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("text")) == 0) {
        m_pText->SetText(pstrValue);
        SetText(pstrValue);
    } else {
        CListContainerElementUI::SetAttribute(pstrName, pstrValue);
    }
}

LPVOID CTreeViewUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TreeView")) == 0) return this;
    return CListUI::GetInterface(pstrName);
}

bool CTreeViewUI::Add(CControlUI* pControl)
{
    CTreeNodeUI* node = pControl ? static_cast<CTreeNodeUI*>(pControl->GetInterface(_T("TreeNode"))) : NULL;
    if (node == NULL) return CListUI::Add(pControl);
    AddNodeTree(node, GetCount());
    return true;
}

int CTreeViewUI::AddNodeTree(CTreeNodeUI* pNode, int iIndex)
{
    pNode->SetTreeView(this);
    if (!CListUI::AddAt(pNode, iIndex)) return iIndex;
    int next = iIndex + 1;
    for (int i = 0; i < pNode->GetCountChild(); ++i) next = AddNodeTree(pNode->GetChildNode(i), next);
    return next;
}

} // namespace ZelUI
