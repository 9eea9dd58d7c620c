// CTreeNodeUI: one node of a tree view. Its row holds, left to right, the indentation (the "dotline"
// label, one step per level), the folder button that folds and unfolds the node's children, the check
// box, and the node's text; the builder adds a node's own controls to that row. Child nodes are items of
// the same tree view, listed after their parent; folding hides them. A double click folds or unfolds the
// node too and sends "itemdbclick"; checking a node checks its whole subtree.
#pragma once

#include "check_box_ui.h"
#include "list_container_element_ui.h"

#include <vector>

namespace ZelUI {

class CTreeViewUI;

class CTreeNodeUI : public CListContainerElementUI
{
public:
    explicit CTreeNodeUI(CTreeNodeUI* pParentNode = NULL);
    // Unlinks the node from its parent and children, which the tree view may delete in any order.
    ~CTreeNodeUI() override;
    LPCTSTR GetClass() const override { return _T("TreeNodeUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // The row the node's own controls go into.
    CHorizontalLayoutUI* GetTreeNodeHoriznotal() const { return m_pHoriz; }
    CLabelUI* GetDottedLine() const { return m_pDottedLine; }
    CCheckBoxUI* GetFolderButton() const { return m_pFolderButton; }
    CCheckBoxUI* GetCheckBox() const { return m_pCheckBox; }
    CLabelUI* GetItemButton() const { return m_pItemButton; }

    bool AddChildNode(CTreeNodeUI* pNode);
    int GetCountChild() const { return static_cast<int>(m_children.size()); }
    CTreeNodeUI* GetChildNode(int index) const;
    CTreeNodeUI* GetParentNode() const { return m_pParentNode; }
    void SetParentNode(CTreeNodeUI* pParent);
    void SetTreeView(CTreeViewUI* pTreeView);
    CTreeViewUI* GetTreeView() const { return m_pTreeView; }
    // Levels above this node: 0 for a node at the top of the tree.
    int GetTreeLevel() const;

    bool IsExpanded() const { return m_bExpanded; }
    void SetExpanded(bool bExpanded);
    bool IsChecked() const { return m_pCheckBox->IsSelected(); }
    void SetChecked(bool bChecked);
    void SetVisibleFolderBtn(bool bVisible);
    void SetVisibleCheckBtn(bool bVisible);

    void SetItemTextColor(DWORD dwColor);
    void SetItemHotTextColor(DWORD dwColor);
    void SetSelItemTextColor(DWORD dwColor);
    void SetSelItemHotTextColor(DWORD dwColor);

    CUIString GetText() const override { return m_pItemButton->GetText(); }
    void SetText(LPCTSTR pstrText) override;
    bool Select(bool bSelect = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    // The indentation, and the folder button only where there is something to fold.
    void UpdateRowLayout();
    // Shows or hides the subtree below this node as the folding states above each node say.
    void ShowChildren(bool bShow);
    void UpdateTextColor();

    CTreeNodeUI* m_pParentNode;
    CTreeViewUI* m_pTreeView = NULL;
    CHorizontalLayoutUI* m_pHoriz;
    CLabelUI* m_pDottedLine;
    CCheckBoxUI* m_pFolderButton;
    CCheckBoxUI* m_pCheckBox;
    CLabelUI* m_pItemButton;
    std::vector<CTreeNodeUI*> m_children;
    bool m_bExpanded = true;
    bool m_bFolderButtonWanted = true;
    DWORD m_dwItemTextColor = 0;
    DWORD m_dwItemHotTextColor = 0;
    DWORD m_dwSelItemTextColor = 0;
    DWORD m_dwSelItemHotTextColor = 0;
};

} // namespace ZelUI
