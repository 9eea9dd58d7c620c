// Combos in a real window under Wine: the drop-down window opens with the items, a click on one sends
// "itemselect" with its index and closes it, the keys move the choice, and empty combos stay harmless.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The dns combo has six 22-pixel items, but dropboxsize limits its drop-down to 100 pixels high;
// adapter names an arrow image that does not exist, empty has no items, and ok is used as a
// control that always belongs to the window's own manager.
const wchar_t kSkin[] =
    L"<Window size=\"360,260\">"
    L"<VerticalLayout bkcolor=\"#FFF4F7FB\" inset=\"10,10,10,10\" childpadding=\"8\">"
    L"<Combo name=\"dns\" height=\"26\" bkcolor=\"#FFFFFFFF\" bordersize=\"1\" bordercolor=\"#FF999999\" "
    L"dropboxsize=\"0,100\">"
    L"<ListLabelElement text=\"自动获取\" height=\"22\"/>"
    L"<ListLabelElement text=\"114.114.114.114\" height=\"22\"/>"
    L"<ListLabelElement text=\"223.5.5.5\" height=\"22\"/>"
    L"<ListLabelElement text=\"8.8.8.8\" height=\"22\"/>"
    L"<ListLabelElement text=\"1.1.1.1\" height=\"22\"/>"
    L"<ListLabelElement text=\"9.9.9.9\" height=\"22\"/>"
    L"</Combo>"
    L"<ComboBox name=\"adapter\" height=\"26\" bkcolor=\"#FFFFFFFF\" bordersize=\"1\" bordercolor=\"#FF999999\""
    L" arrowimage=\"missing-arrow.png\"><ListLabelElement text=\"以太网\" height=\"22\"/></ComboBox>"
    L"<Combo name=\"empty\" height=\"26\" bkcolor=\"#FFFFFFFF\"/>"
    L"<Button name=\"ok\" text=\"确定\" height=\"26\"/>"
    L"</VerticalLayout></Window>";

// Records "itemselect" notifications with their indexes.
class ComboWindow : public SkinTestWindow
{
public:
    using SkinTestWindow::SkinTestWindow;
    // Pairs of wParam and lParam; the expectations read them as new index and previous index, e.g.
    // {3, 2} when the choice moves from 2 to 3.
    std::vector<std::pair<int, int>> selections;

protected:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType == L"itemselect")
            selections.emplace_back(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
        SkinTestWindow::Notify(msg);
    }
};

// Found by window class, so it is null whenever no drop-down is open.
HWND DropWindow() { return ::FindWindowW(L"ZelUIComboDrop", NULL); }

class ComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        // A new window is created and shown for every test; the combo is reached through
        // GetInterface and the test stops if that yields null.
        ASSERT_TRUE(window_.CreateAndShow());
        combo_ = static_cast<CComboUI*>(window_.Find(L"dns")->GetInterface(L"Combo"));
        ASSERT_NE(combo_, nullptr);
    }
    void TearDown() override
    {
        // The second test destroys the window itself, so it is only destroyed here if it still
        // exists; the pump lets the destruction messages be handled.
        if (::IsWindow(window_.GetHWND())) ::DestroyWindow(window_.GetHWND());
        PumpMessagesFor(50);
    }
    void Click(CControlUI* control)
    {
        window_.Mouse(WM_LBUTTONDOWN, control);
        window_.Mouse(WM_LBUTTONUP, control);
        // The pump gives the drop-down time to open or close before the test looks.
        PumpMessagesFor(150);
    }
    // A click inside the drop-down window, on the item's place there.
    void ClickInDropDown(CControlUI* item)
    {
        // While the drop-down is open the item's position is in the drop-down window's client
        // coordinates, so its centre is where the click goes.
        const RECT& rc = item->GetPos();
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageW(DropWindow(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(DropWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(DropWindow(), WM_LBUTTONUP, 0, at);
        PumpMessagesFor(150);
    }

    ComboWindow window_{L"", kSkin};
    CComboUI* combo_ = nullptr;
};

TEST_F(ComboTest, ChoosingAnItemInTheDropDownSendsItsIndex)
{
    EXPECT_EQ(combo_->GetCount(), 6);
    // Six items, none selected yet.
    EXPECT_EQ(combo_->GetCurSel(), -1);
    Click(combo_);
    ASSERT_TRUE(combo_->IsDropped());
    ASSERT_NE(DropWindow(), nullptr);
    EXPECT_EQ(window_.Count(L"dropdown"), 1);
    EXPECT_TRUE(::IsWindowVisible(DropWindow()));
    RECT drop, box = combo_->GetPos();
    ::GetWindowRect(DropWindow(), &drop);
    ::MapWindowPoints(window_.GetHWND(), NULL, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(drop.top, box.bottom) << "it opens below the box";
    EXPECT_EQ(drop.right - drop.left, box.right - box.left);
    EXPECT_EQ(drop.bottom - drop.top, 100) << "six rows would be higher than dropboxsize allows";
    SaveScreenScreenshot(L"zelui_combo_dropped");

    CControlUI* item = combo_->GetItemAt(2);
    EXPECT_NE(item->GetManager(), window_.Find(L"ok")->GetManager()) << "the items are lent to the drop-down";
    ClickInDropDown(item);
    // Item 2 is chosen while nothing was selected, hence {2, -1}.
    EXPECT_EQ(window_.selections, (std::vector<std::pair<int, int>>{{2, -1}}));
    EXPECT_STREQ(combo_->GetText(), L"223.5.5.5");
    EXPECT_FALSE(combo_->IsDropped());
    EXPECT_EQ(DropWindow(), nullptr);
    EXPECT_EQ(item->GetManager(), window_.Find(L"ok")->GetManager()) << "and come back when it closes";
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_combo_chosen");

    // The keys of the box, and in the open drop-down.
    combo_->SetFocus();
    TEventUI down = {};
    down.Type = UIEVENT_KEYDOWN;
    down.chKey = VK_DOWN;
    // The key goes straight to the combo and moves the choice from 2 to 3, sending {3, 2}.
    combo_->Event(down);
    EXPECT_EQ(combo_->GetCurSel(), 3);
    Click(combo_);
    ASSERT_NE(DropWindow(), nullptr);
    ::SendMessageW(DropWindow(), WM_KEYDOWN, VK_UP, 0);
    ::SendMessageW(DropWindow(), WM_KEYDOWN, VK_UP, 0);
    ::SendMessageW(DropWindow(), WM_KEYDOWN, VK_RETURN, 0);
    PumpMessagesFor(150);
    EXPECT_EQ(DropWindow(), nullptr);
    // In the drop-down each Up moves the choice one row, 3 to 2 then 2 to 1, each sending
    // itemselect; Return closes it.
    EXPECT_EQ(window_.selections, (std::vector<std::pair<int, int>>{{2, -1}, {3, 2}, {2, 3}, {1, 2}}));

    // Choosing the current item again, or Escape, sends nothing.
    EXPECT_TRUE(combo_->SelectItem(1));
    Click(combo_);
    ::SendMessageW(DropWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessagesFor(150);
    EXPECT_EQ(DropWindow(), nullptr);
    EXPECT_EQ(window_.selections.size(), 4u);
}

TEST_F(ComboTest, EmptyCombosAndGoingAwayWhileOpenAreHarmless)
{
    CComboUI* empty = static_cast<CComboUI*>(window_.Find(L"empty")->GetInterface(L"Combo"));
    // With no items, a click opens no drop-down and the Down key leaves the selection at -1.
    Click(empty);
    EXPECT_FALSE(empty->IsDropped());
    EXPECT_EQ(DropWindow(), nullptr);
    EXPECT_FALSE(empty->SelectItem(0));
    EXPECT_STREQ(empty->GetText(), L"");
    TEventUI down = {};
    down.Type = UIEVENT_KEYDOWN;
    down.chKey = VK_DOWN;
    empty->Event(down);
    EXPECT_EQ(empty->GetCurSel(), -1);
    EXPECT_TRUE(window_.selections.empty());

    // The combo box draws a plain arrow when its arrow image is missing.
    CComboUI* adapter = static_cast<CComboUI*>(window_.Find(L"adapter")->GetInterface(L"Combo"));
    // The screenshot shows the adapter box with an item and its drawn arrow.
    EXPECT_TRUE(adapter->SelectItem(0));
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_combo_boxes");

    // Another window taking the focus closes the drop-down.
    Click(combo_);
    ASSERT_NE(DropWindow(), nullptr);
    ::SetFocus(window_.GetHWND());
    PumpMessagesFor(150);
    EXPECT_EQ(DropWindow(), nullptr);

    // The skinned window goes while the drop-down is open: both go, nothing is left behind.
    Click(combo_);
    ASSERT_NE(DropWindow(), nullptr);
    ::DestroyWindow(window_.GetHWND());
    PumpMessagesFor(100);
    EXPECT_EQ(DropWindow(), nullptr);
}

} // namespace
