// CTreeViewUI and CTreeNodeUI: a list whose items are tree nodes. A node shows its own row (a horizontal
// layout the builder adds the node's controls to) and keeps its child nodes, which the tree view lists
// after it. Folding, check boxes and the dotted lines come with the controls' own behaviour.
#pragma once

#include "list_element_ui.h"
#include "list_ui.h"

#include <vector>

namespace ZelUI {

class CTreeViewUI;

class CTreeNodeUI : public CListContainerElementUI
{
public:
    explicit CTreeNodeUI(CTreeNodeUI* pParentNode = NULL);
    LPCTSTR GetClass() const override { return _T("TreeNodeUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // The row the node's own controls go into.
    CHorizontalLayoutUI* GetTreeNodeHoriznotal() const { return m_pHoriz; }
    bool AddChildNode(CTreeNodeUI* pNode);
    int GetCountChild() const { return static_cast<int>(m_children.size()); }
    CTreeNodeUI* GetChildNode(int index) const;
    CTreeNodeUI* GetParentNode() const { return m_pParentNode; }
    void SetParentNode(CTreeNodeUI* pParent) { m_pParentNode = pParent; }
    void SetTreeView(CTreeViewUI* pTreeView) { m_pTreeView = pTreeView; }
    CTreeViewUI* GetTreeView() const { return m_pTreeView; }
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    CTreeNodeUI* m_pParentNode;
    CTreeViewUI* m_pTreeView;
    CHorizontalLayoutUI* m_pHoriz;
    CLabelUI* m_pText;
    std::vector<CTreeNodeUI*> m_children;
};

class CTreeViewUI : public CListUI
{
public:
    LPCTSTR GetClass() const override { return _T("TreeViewUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    bool Add(CControlUI* pControl) override;
    // Lists a node's subtree after the node; returns the index after the last one listed.
    int AddNodeTree(CTreeNodeUI* pNode, int iIndex);
};

} // namespace ZelUI
