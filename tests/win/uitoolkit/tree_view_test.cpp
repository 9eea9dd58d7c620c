// The tree view under Wine: nodes listed after their parents and indented by level, folding by the folder
// button and by double click, check boxes that carry down the subtree, selection as in lists, and an
// empty tree.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

namespace {

class TreeView : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

const wchar_t kTree[] = L"<Window size=\"300,260\"><VerticalLayout bkcolor=\"#FFFFFFFF\" childpadding=\"4\">"
                        L"<TreeView name=\"tree\" height=\"200\" visiblecheckbtn=\"true\" itemtextcolor=\"#FF333333\" "
                        L"selitemtextcolor=\"#FFC0392B\">"
                        L"<TreeNode name=\"asia\" text=\"亚洲\">"
                        L"<TreeNode name=\"hk\" text=\"香港\"><TreeNode name=\"hk1\" text=\"香港 01\"/></TreeNode>"
                        L"<TreeNode name=\"jp\" text=\"日本\"/></TreeNode>"
                        L"<TreeNode name=\"us\" text=\"美国\" folderattr=\"selected=&quot;false&quot;\">"
                        L"<TreeNode name=\"us1\" text=\"美国 01\"/></TreeNode>"
                        L"</TreeView>"
                        L"<TreeView name=\"empty\" height=\"30\" bkcolor=\"#FFEEEEEE\"/></VerticalLayout></Window>";

CTreeNodeUI* Node(SkinTestWindow& window, LPCTSTR name) { return static_cast<CTreeNodeUI*>(window.Find(name)); }

void Click(SkinTestWindow& window, CControlUI* control)
{
    window.Mouse(WM_LBUTTONDOWN, control);
    window.Mouse(WM_LBUTTONUP, control);
}

TEST_F(TreeView, NodesAreListedAfterTheirParentsIndentedAndFoldable)
{
    SkinTestWindow window(L"", kTree);
    ASSERT_TRUE(window.CreateAndShow());
    CTreeViewUI* tree = static_cast<CTreeViewUI*>(window.Find(L"tree"));
    ASSERT_NE(tree, nullptr);
    const wchar_t* order[] = {L"asia", L"hk", L"hk1", L"jp", L"us", L"us1"};
    ASSERT_EQ(tree->GetCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tree->GetItemAt(i), window.Find(order[i])) << i;

    // Each level moves the text one step right.
    const LONG asiaText = Node(window, L"asia")->GetItemButton()->GetPos().left;
    const LONG hkText = Node(window, L"hk")->GetItemButton()->GetPos().left;
    const LONG hk1Text = Node(window, L"hk1")->GetItemButton()->GetPos().left;
    const LONG jpText = Node(window, L"jp")->GetItemButton()->GetPos().left;
    EXPECT_GT(hkText, asiaText);
    EXPECT_EQ(hk1Text - hkText, hkText - asiaText);
    EXPECT_EQ(jpText, hkText) << "a leaf lines up with its siblings";

    // "us" starts folded; its folder button unfolds it.
    EXPECT_FALSE(Node(window, L"us")->IsExpanded());
    EXPECT_FALSE(Node(window, L"us1")->IsVisible());
    Click(window, Node(window, L"us")->GetFolderButton());
    EXPECT_TRUE(Node(window, L"us")->IsExpanded());
    EXPECT_TRUE(Node(window, L"us1")->IsVisible());

    // Folding "asia" hides its whole subtree; unfolding brings back what was unfolded below it.
    Click(window, Node(window, L"asia")->GetFolderButton());
    for (LPCTSTR name : {L"hk", L"hk1", L"jp"}) EXPECT_FALSE(window.Find(name)->IsVisible()) << name;
    PumpMessagesFor(100);
    EXPECT_LT(Node(window, L"us")->GetPos().top, Node(window, L"asia")->GetPos().bottom + 2) << "rows close up";
    window.notifications.clear();
    window.Mouse(WM_LBUTTONDBLCLK, Node(window, L"asia"), 40, 0);
    EXPECT_EQ(window.Count(L"itemdbclick"), 1);
    for (LPCTSTR name : {L"hk", L"hk1", L"jp"}) EXPECT_TRUE(window.Find(name)->IsVisible()) << name;
    window.Mouse(WM_LBUTTONUP, Node(window, L"asia"), 40, 0);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(TreeView, SelectionChecksAndAnEmptyTree)
{
    SkinTestWindow window(L"", kTree);
    ASSERT_TRUE(window.CreateAndShow());
    CTreeViewUI* tree = static_cast<CTreeViewUI*>(window.Find(L"tree"));
    window.notifications.clear();
    // A click on the node's text selects it as a list item: "itemclick" before "itemselect".
    window.Mouse(WM_LBUTTONDOWN, Node(window, L"jp"), 30, 0);
    window.Mouse(WM_LBUTTONUP, Node(window, L"jp"), 30, 0);
    std::vector<std::wstring> itemNotes;
    for (const std::wstring& n : window.notifications)
        if (n.compare(0, 4, L"item") == 0) itemNotes.push_back(n);
    EXPECT_EQ(itemNotes, (std::vector<std::wstring>{L"itemclick:jp", L"itemselect:tree"}));
    EXPECT_EQ(tree->GetCurSel(), 3);
    EXPECT_EQ(Node(window, L"jp")->GetItemButton()->GetTextColor(), 0xFFC0392Bu) << "selected item colour";
    EXPECT_EQ(Node(window, L"hk")->GetItemButton()->GetTextColor(), 0xFF333333u);

    // Checking a node checks its subtree; unchecking a child leaves the parent as it is.
    CTreeNodeUI* asia = Node(window, L"asia");
    ASSERT_TRUE(asia->GetCheckBox()->IsVisible());
    Click(window, asia->GetCheckBox());
    for (LPCTSTR name : {L"asia", L"hk", L"hk1", L"jp"}) EXPECT_TRUE(Node(window, name)->IsChecked()) << name;
    EXPECT_FALSE(Node(window, L"us")->IsChecked());
    Click(window, Node(window, L"hk")->GetCheckBox());
    EXPECT_FALSE(Node(window, L"hk1")->IsChecked());
    EXPECT_TRUE(asia->IsChecked());
    EXPECT_FALSE(tree->SetItemCheckBox(true, nullptr));

    // A node added later to a listed node is listed after the parent's subtree.
    CTreeNodeUI* added = new CTreeNodeUI;
    added->SetText(L"香港 02");
    ASSERT_TRUE(Node(window, L"hk")->AddChildNode(added));
    EXPECT_EQ(tree->GetItemIndex(added), 3);
    EXPECT_EQ(tree->GetItemAt(4), window.Find(L"jp"));

    // Removing a node removes its subtree and unlinks it from its parent.
    EXPECT_TRUE(tree->Remove(Node(window, L"hk")));
    EXPECT_EQ(tree->GetCount(), 4);
    EXPECT_EQ(tree->GetItemAt(1), window.Find(L"jp"));
    PumpMessagesFor(100); // removed controls are deleted on the next message
    EXPECT_EQ(Node(window, L"asia")->GetCountChild(), 1);
    EXPECT_EQ(window.Find(L"hk1"), nullptr);
    Click(window, Node(window, L"asia")->GetFolderButton());
    Click(window, Node(window, L"asia")->GetFolderButton());
    EXPECT_TRUE(Node(window, L"jp")->IsVisible());

    CTreeViewUI* empty = static_cast<CTreeViewUI*>(window.Find(L"empty"));
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_FALSE(empty->SelectItem(0));
    Click(window, empty);
    ::InvalidateRect(window.GetHWND(), NULL, TRUE);
    PumpMessagesFor(200);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_tree_view").empty());
    ::DestroyWindow(window.GetHWND());
}

} // namespace
