// Selection in lists and tab layouts: the notifications they send and when they send none.
#include "UIlib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZelUI;

namespace {

// The fixture is its own notifier. Every notification it receives is stored in notes_ as "type
// wParam,lParam".
class ListBehaviour : public ::testing::Test, public INotifyUI
{
protected:
    void SetUp() override { manager_.AddNotifier(this); }
    // Focus changes are incidental here; the selection notifications and their order are what count.
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType == L"setfocus" || msg.sType == L"killfocus") return;
        // wParam and lParam are cast to int so that -1 prints as -1. In this document "itemselect
        // 2,1" reads as new index 2, previous index 1.
        notes_.push_back(std::wstring(msg.sType.GetData()) + L" " + std::to_wstring(static_cast<int>(msg.wParam)) +
                         L"," + std::to_wstring(static_cast<int>(msg.lParam)));
    }
    void Press(CControlUI* item)
    {
        TEventUI event = {};
        event.Type = UIEVENT_BUTTONDOWN;
        event.pSender = item;
        event.ptMouse = POINT{1, 1};
        // A button-down at (1,1) is delivered through the item's Event, the same way a mouse press
        // would reach it.
        item->Event(event);
    }

    CPaintManagerUI manager_;
    std::vector<std::wstring> notes_;
};

TEST_F(ListBehaviour, ItemClickComesBeforeItemSelectAndReselectingSendsNothing)
{
    CListUI* list = new CListUI;
    std::vector<CListLabelElementUI*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(new CListLabelElementUI);
        items.back()->SetText(L"行");
        list->Add(items.back());
    }
    CVerticalLayoutUI root;
    root.Add(list);
    root.SetManager(&manager_, NULL, false);

    Press(items[1]);
    // The click notification comes before the selection. "itemselect 1,-1" records that there was
    // no earlier selection.
    EXPECT_EQ(notes_, (std::vector<std::wstring>{L"itemclick 0,0", L"itemselect 1,-1"}));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(items[1]->IsSelected());

    notes_.clear();
    // Reselecting the current item still returns true but sends nothing.
    EXPECT_TRUE(list->SelectItem(1, false));
    EXPECT_TRUE(notes_.empty());

    EXPECT_TRUE(list->SelectItem(2, false));
    EXPECT_EQ(notes_, (std::vector<std::wstring>{L"itemselect 2,1"}));
    EXPECT_FALSE(items[1]->IsSelected());

    // A missing index unselects the current item and leaves no selection.
    notes_.clear();
    // Index 7 is past the three items.
    EXPECT_FALSE(list->SelectItem(7, false));
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(items[2]->IsSelected());
    EXPECT_TRUE(notes_.empty());

    // A disabled item refuses the selection.
    items[0]->SetEnabled(false);
    EXPECT_FALSE(list->SelectItem(0, false));
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(ListBehaviour, TabLayoutShowsExactlyTheSelectedPage)
{
    CTabLayoutUI* tabs = new CTabLayoutUI;
    for (int i = 0; i < 3; ++i) tabs->Add(new CVerticalLayoutUI);
    CVerticalLayoutUI root;
    root.Add(tabs);
    root.SetManager(&manager_, NULL, false);
    // Page 0 is selected first and the notes are then cleared, so only the calls below count.
    tabs->SelectItem(0);
    notes_.clear();

    // Both 3 and -1 are outside the three pages and are refused. Reselecting page 0 succeeds
    // silently.
    EXPECT_FALSE(tabs->SelectItem(3));
    EXPECT_FALSE(tabs->SelectItem(-1));
    EXPECT_TRUE(tabs->SelectItem(0));
    EXPECT_TRUE(notes_.empty());

    EXPECT_TRUE(tabs->SelectItem(2));
    EXPECT_EQ(tabs->GetCurSel(), 2);
    // "tabselect 2,0" records a move from page 0 to page 2.
    EXPECT_EQ(notes_, (std::vector<std::wstring>{L"tabselect 2,0"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->GetItemAt(i)->IsVisible(), i == 2) << i;
}

} // namespace
