// CTreeViewUI: a list whose items are tree nodes (CTreeNodeUI). A node added to the view is listed with
// its whole subtree after it; selection, "itemclick" and "itemselect" work as in any list. The view's
// attributes set the folder and check buttons and the item colours of every node it holds.
#pragma once

#include "list_ui.h"
#include "tree_node_ui.h"

namespace ZelUI {

class CTreeViewUI : public CListUI
{
public:
    LPCTSTR GetClass() const override { return _T("TreeViewUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    bool Add(CControlUI* pControl) override;
    // Removing a node removes its subtree with it.
    bool RemoveAt(int iIndex) override;
    // Lists a node's subtree after the node; returns the index after the last one listed.
    int AddNodeTree(CTreeNodeUI* pNode, int iIndex);

    bool GetVisibleFolderBtn() const { return m_bVisibleFolderBtn; }
    void SetVisibleFolderBtn(bool bVisible);
    bool GetVisibleCheckBtn() const { return m_bVisibleCheckBtn; }
    void SetVisibleCheckBtn(bool bVisible);
    void SetItemMinWidth(UINT uItemMinWidth);
    // Folds or unfolds, checks or unchecks a node; false when the node is not one of this view's.
    bool SetItemExpand(bool bExpanded, CTreeNodeUI* pNode);
    bool SetItemCheckBox(bool bChecked, CTreeNodeUI* pNode);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    // The view's settings given to a node as it joins.
    void ApplyViewSettings(CTreeNodeUI* pNode) const;
    template <class F>
    void ForEachNode(F apply);
    static int CountDescendants(const CTreeNodeUI* pNode);

    bool m_bVisibleFolderBtn = true;
    bool m_bVisibleCheckBtn = false;
    UINT m_uItemMinWidth = 0;
    DWORD m_dwItemTextColor = 0;
    DWORD m_dwItemHotTextColor = 0;
    DWORD m_dwSelItemTextColor = 0;
    DWORD m_dwSelItemHotTextColor = 0;
};

} // namespace ZelUI
