/*
 * Builds one tree row from a horizontal layout that holds an indentation label, a folder check
 * box, a check box and a text label. It also links nodes into parent and child lists that mirror
 * their order in the owning tree view. Folding walks the subtree and sets each node's visibility
 * from every fold state above it, and checking spreads down the subtree. The text colour is
 * recomputed whenever the selected or hot state changes or a colour is set. Adding a child also
 * lists it, with its descendants, in the tree view right after its new parent's last descendant.
 */
#include "tree_node_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"
#include "tree_view_ui.h"

#include <algorithm>

namespace ZelUI {

namespace {

const int kIndentStep = 16;  // pixels per tree level
const int kButtonWidth = 16; // folder button and check box
const int kRowHeight = 22;

// Both buttons report through the same notify handler, and only selectchanged is acted on.
bool IsSelectChanged(void* param) { return static_cast<TNotifyUI*>(param)->sType == _T("selectchanged"); }

} // namespace

CTreeNodeUI::CTreeNodeUI(CTreeNodeUI* pParentNode)
    : m_pParentNode(pParentNode), m_pHoriz(new CHorizontalLayoutUI), m_pDottedLine(new CLabelUI),
      m_pFolderButton(new CCheckBoxUI), m_pCheckBox(new CCheckBoxUI), m_pItemButton(new CLabelUI)
{
    SetFixedHeight(kRowHeight);
    // Only the buttons take the mouse; clicks elsewhere on the row reach the node and select it.
    m_pHoriz->SetMouseEnabled(false);
    m_pDottedLine->SetMouseEnabled(false);
    m_pItemButton->SetMouseEnabled(false);
    m_pItemButton->SetTextPadding(RECT{4, 0, 2, 0});
    m_pItemButton->SetTextStyle(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    m_pFolderButton->SetFixedWidth(kButtonWidth);
    // Starts unfolded, matching m_bExpanded.
    m_pFolderButton->Selected(true); // selected: unfolded
    m_pFolderButton->SetText(_T("-"));
    m_pCheckBox->SetFixedWidth(kButtonWidth);
    m_pCheckBox->SetPadding(RECT{0, 3, 0, 3});
    m_pCheckBox->SetBorderSize(1);
    m_pCheckBox->SetBorderColor(0xFF7A8899);
    m_pCheckBox->SetAttribute(_T("selectedbkcolor"), _T("#FF3C8CE7"));
    // The check box stays hidden until the tree view asks for it.
    m_pCheckBox->SetVisible(false);

    // A click on the folder button changes its selection, and the node folds or unfolds to match.
    m_pFolderButton->OnNotify += [this](void* param) {
        if (IsSelectChanged(param)) SetExpanded(m_pFolderButton->IsSelected());
        return true;
    };
    // Passes this node's new check state to its direct children, and SetChecked carries it further
    // down.
    m_pCheckBox->OnNotify += [this](void* param) {
        if (IsSelectChanged(param))
            for (CTreeNodeUI* child : m_children) child->SetChecked(IsChecked());
        return true;
    };

    m_pHoriz->Add(m_pDottedLine);
    m_pHoriz->Add(m_pFolderButton);
    m_pHoriz->Add(m_pCheckBox);
    m_pHoriz->Add(m_pItemButton);
    // Added through the base class directly, as the row's content rather than as a child node.
    CListContainerElementUI::Add(m_pHoriz);
    UpdateRowLayout();
}

CTreeNodeUI::~CTreeNodeUI()
{
    // The node leaves its parent's list, and its children lose their pointer to it. Neither side
    // then points at a deleted node, whatever order the nodes are destroyed in.
    if (m_pParentNode != NULL) {
        std::vector<CTreeNodeUI*>& siblings = m_pParentNode->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (CTreeNodeUI* child : m_children) child->m_pParentNode = NULL;
}

LPVOID CTreeNodeUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TreeNode")) == 0) return this;
    return CListContainerElementUI::GetInterface(pstrName);
}

bool CTreeNodeUI::AddChildNode(CTreeNodeUI* pNode)
{
    // A node cannot become its own child.
    if (pNode == NULL || pNode == this) return false;
    // A node added to a node that is already listed is listed after its new parent's whole subtree.
    CTreeNodeUI* last = this;
    while (last->GetCountChild() > 0) last = last->GetChildNode(last->GetCountChild() - 1);
    pNode->SetParentNode(this);
    m_children.push_back(pNode);
    // A child of a folded or hidden parent starts hidden.
    pNode->SetVisible(IsVisible() && m_bExpanded);
    // A checked parent checks the new child; an unchecked parent leaves it as it was.
    if (IsChecked()) pNode->SetChecked(true);
    // The first child makes the folder button appear.
    UpdateRowLayout();
    // Without a tree view the node is only linked. It is listed when its top node is added to a
    // view, which lists the whole subtree.
    if (m_pTreeView != NULL) m_pTreeView->AddNodeTree(pNode, m_pTreeView->GetItemIndex(last) + 1);
    return true;
}

CTreeNodeUI* CTreeNodeUI::GetChildNode(int index) const
{
    return (index >= 0 && index < GetCountChild()) ? m_children[index] : NULL;
}

void CTreeNodeUI::SetParentNode(CTreeNodeUI* pParent)
{
    m_pParentNode = pParent;
    UpdateRowLayout();
    // Resetting each child's parent reruns UpdateRowLayout down the whole subtree, since every
    // level's indentation depends on its depth.
    for (CTreeNodeUI* child : m_children) child->SetParentNode(this); // their level changed too
}

void CTreeNodeUI::SetTreeView(CTreeViewUI* pTreeView) { m_pTreeView = pTreeView; }

int CTreeNodeUI::GetTreeLevel() const
{
    int level = 0;
    // Counts parent links: a grandchild of a top node is at level 2.
    for (const CTreeNodeUI* node = m_pParentNode; node != NULL; node = node->m_pParentNode) ++level;
    return level;
}

void CTreeNodeUI::UpdateRowLayout()
{
    const bool folder = m_bFolderButtonWanted && !m_children.empty();
    // A leaf keeps the folder button's room, so texts of one level line up.
    const int indent = GetTreeLevel() * kIndentStep + (m_bFolderButtonWanted && !folder ? kButtonWidth : 0);
    m_pDottedLine->SetFixedWidth(indent);
    m_pDottedLine->SetVisible(indent > 0); // a width of 0 would let the layout stretch it
    m_pFolderButton->SetVisible(folder);
}

void CTreeNodeUI::SetExpanded(bool bExpanded)
{
    if (m_bExpanded == bExpanded) return;
    m_bExpanded = bExpanded;
    m_pFolderButton->Selected(bExpanded);
    m_pFolderButton->SetText(bExpanded ? _T("-") : _T("+"));
    // Children show only when this node is itself visible. Unfolding a node inside a folded parent
    // changes its state but shows nothing.
    ShowChildren(bExpanded && IsVisible());
}

void CTreeNodeUI::ShowChildren(bool bShow)
{
    for (CTreeNodeUI* child : m_children) {
        child->SetVisible(bShow);
        // A child's descendants show only if that child is unfolded as well, so nested fold states
        // survive when a parent unfolds.
        child->ShowChildren(bShow && child->m_bExpanded);
    }
}

void CTreeNodeUI::SetChecked(bool bChecked)
{
    m_pCheckBox->Selected(bChecked);
    // Recursive: every descendant takes the same state.
    for (CTreeNodeUI* child : m_children) child->SetChecked(bChecked);
}

void CTreeNodeUI::SetVisibleFolderBtn(bool bVisible)
{
    m_bFolderButtonWanted = bVisible;
    UpdateRowLayout();
}

void CTreeNodeUI::SetVisibleCheckBtn(bool bVisible) { m_pCheckBox->SetVisible(bVisible); }

void CTreeNodeUI::SetItemTextColor(DWORD dwColor)
{
    m_dwItemTextColor = dwColor;
    UpdateTextColor();
}

void CTreeNodeUI::SetItemHotTextColor(DWORD dwColor)
{
    m_dwItemHotTextColor = dwColor;
    UpdateTextColor();
}

void CTreeNodeUI::SetSelItemTextColor(DWORD dwColor)
{
    m_dwSelItemTextColor = dwColor;
    UpdateTextColor();
}

void CTreeNodeUI::SetSelItemHotTextColor(DWORD dwColor)
{
    m_dwSelItemHotTextColor = dwColor;
    UpdateTextColor();
}

void CTreeNodeUI::UpdateTextColor()
{
    // Priority is selected and hot, then selected, then hot, then the plain colour. A colour of 0
    // counts as unset and falls through to the next choice.
    DWORD color = m_dwItemTextColor;
    if (m_bSelected && m_bHot && m_dwSelItemHotTextColor != 0)
        color = m_dwSelItemHotTextColor;
    else if (m_bSelected && m_dwSelItemTextColor != 0)
        color = m_dwSelItemTextColor;
    else if (m_bHot && m_dwItemHotTextColor != 0)
        color = m_dwItemHotTextColor;
    // The label is only updated when the colour actually changes.
    if (color != m_pItemButton->GetTextColor()) m_pItemButton->SetTextColor(color);
}

void CTreeNodeUI::SetText(LPCTSTR pstrText)
{
    m_pItemButton->SetText(pstrText);
    // The text is kept both in the label and in the base element.
    CListContainerElementUI::SetText(pstrText);
}

bool CTreeNodeUI::Select(bool bSelect)
{
    const bool done = CListContainerElementUI::Select(bSelect);
    UpdateTextColor();
    return done;
}

void CTreeNodeUI::DoEvent(TEventUI& event)
{
    // A double click folds or unfolds only nodes that have children, but it sends itemdbclick for
    // every enabled node and never reaches the base class.
    if (event.Type == UIEVENT_DBLCLICK) {
        if (!IsEnabled()) return;
        if (!m_children.empty()) SetExpanded(!m_bExpanded);
        if (m_pManager != NULL) m_pManager->SendNotify(this, _T("itemdbclick"));
        return;
    }
    CListContainerElementUI::DoEvent(event);
    // The hot state is read after the base class has handled enter and leave.
    if (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE) UpdateTextColor();
}

void CTreeNodeUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("text"))
        SetText(pstrValue);
    else if (name == _T("horizattr"))
        m_pHoriz->ApplyAttributeList(pstrValue);
    else if (name == _T("dotlineattr")) {
        m_pDottedLine->ApplyAttributeList(pstrValue);
        UpdateRowLayout(); // the indentation stays the tree's
    } else if (name == _T("folderattr")) {
        m_pFolderButton->ApplyAttributeList(pstrValue);
        SetExpanded(m_pFolderButton->IsSelected()); // "selected" false folds the node
        UpdateRowLayout();
    } else if (name == _T("checkboxattr")) {
        m_pCheckBox->ApplyAttributeList(pstrValue);
        // The subtree follows the check box's state after the attributes are applied.
        SetChecked(m_pCheckBox->IsSelected());
    } else if (name == _T("itemattr"))
        m_pItemButton->ApplyAttributeList(pstrValue);
    else if (name == _T("itemtextcolor"))
        SetItemTextColor(ParseColor(pstrValue));
    else if (name == _T("itemhottextcolor"))
        SetItemHotTextColor(ParseColor(pstrValue));
    else if (name == _T("selitemtextcolor"))
        SetSelItemTextColor(ParseColor(pstrValue));
    else if (name == _T("selitemhottextcolor"))
        SetSelItemHotTextColor(ParseColor(pstrValue));
    else
        CListContainerElementUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
