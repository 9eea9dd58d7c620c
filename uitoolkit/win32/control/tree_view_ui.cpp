/*
 * Lists tree nodes flat in CListUI order, with each node followed by its whole subtree in
 * depth-first order. Adding a node inserts it and its descendants recursively, and removing a node
 * removes its descendants first, starting from the last. View-wide settings are stored, applied to
 * every listed node, and applied again to each node as it is added.
 */
#include "tree_view_ui.h"

#include "attribute_values.h"

namespace ZelUI {

LPVOID CTreeViewUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TreeView")) == 0) return this;
    return CListUI::GetInterface(pstrName);
}

bool CTreeViewUI::Add(CControlUI* pControl)
{
    // Controls that are not nodes are added as plain list items.
    CTreeNodeUI* node = pControl ? static_cast<CTreeNodeUI*>(pControl->GetInterface(_T("TreeNode"))) : NULL;
    if (node == NULL) return CListUI::Add(pControl);
    AddNodeTree(node, GetCount());
    return true;
}

int CTreeViewUI::CountDescendants(const CTreeNodeUI* pNode)
{
    int count = 0;
    // Counts every node below, not just the children: a node with two children, one of which has
    // three, gives 5.
    for (int i = 0; i < pNode->GetCountChild(); ++i) count += 1 + CountDescendants(pNode->GetChildNode(i));
    return count;
}

bool CTreeViewUI::RemoveAt(int iIndex)
{
    CControlUI* item = GetItemAt(iIndex);
    if (item == NULL) return false;
    // A node's subtree is listed right after it; it goes first, from the bottom.
    if (CTreeNodeUI* node = static_cast<CTreeNodeUI*>(item->GetInterface(_T("TreeNode"))))
        for (int i = CountDescendants(node); i >= 1; --i) CListUI::RemoveAt(iIndex + i);
    return CListUI::RemoveAt(iIndex);
}

int CTreeViewUI::AddNodeTree(CTreeNodeUI* pNode, int iIndex)
{
    // The view and its settings are set before the insert, so the node is configured even if AddAt
    // fails.
    pNode->SetTreeView(this);
    ApplyViewSettings(pNode);
    // On failure the index comes back unchanged and the subtree is not listed.
    if (!CListUI::AddAt(pNode, iIndex)) return iIndex;
    int next = iIndex + 1;
    // Each child's subtree follows the previous one. The result is the row after the last
    // descendant, so a node at row 4 with two leaf children returns 7.
    for (int i = 0; i < pNode->GetCountChild(); ++i) next = AddNodeTree(pNode->GetChildNode(i), next);
    return next;
}

void CTreeViewUI::ApplyViewSettings(CTreeNodeUI* pNode) const
{
    pNode->SetVisibleFolderBtn(m_bVisibleFolderBtn);
    pNode->SetVisibleCheckBtn(m_bVisibleCheckBtn);
    // Zero values count as unset and leave the node's own settings in place.
    if (m_uItemMinWidth > 0) pNode->SetMinWidth(static_cast<int>(m_uItemMinWidth));
    if (m_dwItemTextColor != 0) pNode->SetItemTextColor(m_dwItemTextColor);
    if (m_dwItemHotTextColor != 0) pNode->SetItemHotTextColor(m_dwItemHotTextColor);
    if (m_dwSelItemTextColor != 0) pNode->SetSelItemTextColor(m_dwSelItemTextColor);
    if (m_dwSelItemHotTextColor != 0) pNode->SetSelItemHotTextColor(m_dwSelItemHotTextColor);
}

template <class F>
void CTreeViewUI::ForEachNode(F apply)
{
    // Items that are not nodes are skipped.
    for (int i = 0; i < GetCount(); ++i)
        if (CTreeNodeUI* node = static_cast<CTreeNodeUI*>(GetItemAt(i)->GetInterface(_T("TreeNode")))) apply(node);
}

void CTreeViewUI::SetVisibleFolderBtn(bool bVisible)
{
    m_bVisibleFolderBtn = bVisible;
    ForEachNode([bVisible](CTreeNodeUI* node) { node->SetVisibleFolderBtn(bVisible); });
}

void CTreeViewUI::SetVisibleCheckBtn(bool bVisible)
{
    m_bVisibleCheckBtn = bVisible;
    ForEachNode([bVisible](CTreeNodeUI* node) { node->SetVisibleCheckBtn(bVisible); });
}

void CTreeViewUI::SetItemMinWidth(UINT uItemMinWidth)
{
    m_uItemMinWidth = uItemMinWidth;
    ForEachNode([uItemMinWidth](CTreeNodeUI* node) { node->SetMinWidth(static_cast<int>(uItemMinWidth)); });
}

bool CTreeViewUI::SetItemExpand(bool bExpanded, CTreeNodeUI* pNode)
{
    // Only nodes that belong to this view are changed.
    if (pNode == NULL || pNode->GetTreeView() != this) return false;
    pNode->SetExpanded(bExpanded);
    return true;
}

bool CTreeViewUI::SetItemCheckBox(bool bChecked, CTreeNodeUI* pNode)
{
    if (pNode == NULL || pNode->GetTreeView() != this) return false;
    pNode->SetChecked(bChecked);
    return true;
}

void CTreeViewUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("visiblefolderbtn"))
        SetVisibleFolderBtn(ParseBool(pstrValue));
    else if (name == _T("visiblecheckbtn"))
        SetVisibleCheckBtn(ParseBool(pstrValue));
    else if (name == _T("itemminwidth"))
        SetItemMinWidth(static_cast<UINT>(ParseNumber(pstrValue) > 0 ? ParseNumber(pstrValue) : 0));
    else if (name == _T("itemtextcolor")) {
        m_dwItemTextColor = ParseColor(pstrValue);
        ForEachNode([this](CTreeNodeUI* node) { node->SetItemTextColor(m_dwItemTextColor); });
    } else if (name == _T("itemhottextcolor")) {
        m_dwItemHotTextColor = ParseColor(pstrValue);
        ForEachNode([this](CTreeNodeUI* node) { node->SetItemHotTextColor(m_dwItemHotTextColor); });
    } else if (name == _T("selitemtextcolor")) {
        m_dwSelItemTextColor = ParseColor(pstrValue);
        ForEachNode([this](CTreeNodeUI* node) { node->SetSelItemTextColor(m_dwSelItemTextColor); });
    } else if (name == _T("selitemhottextcolor")) {
        m_dwSelItemHotTextColor = ParseColor(pstrValue);
        ForEachNode([this](CTreeNodeUI* node) { node->SetSelItemHotTextColor(m_dwSelItemHotTextColor); });
    } else
        CListUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
