// Scrolling in a real window under Wine: a long list scrolls to its last row by wheel, by position and by
// selection; the bar's arrows, rail and thumb move the position; bars stay away while the content fits.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "nodes" is a 200-wide list whose vertical bar has a line size of 24. "short" holds two 20-pixel
// rows in 100 pixels, so it fits. "lone" is a stand-alone horizontal bar with range 0. "strip"
// holds three 100-wide controls and overflows sideways.
const wchar_t kSkin[] =
    L"<Window size=\"360,300\">"
    L"<HorizontalLayout bkcolor=\"#FFF4F7FB\" inset=\"10,10,10,10\" childpadding=\"10\">"
    L"<List name=\"nodes\" width=\"200\" vscrollbar=\"true\" bkcolor=\"#FFFFFFFF\" bordersize=\"1\" "
    L"bordercolor=\"#FFCCCCCC\""
    L" vscrollbarstyle=\"linesize=&quot;24&quot;\"/>"
    L"<VerticalLayout childpadding=\"6\">"
    L"<List name=\"short\" height=\"100\" vscrollbar=\"true\" bkcolor=\"#FFFFFFFF\">"
    L"<ListLabelElement text=\"一\" height=\"20\"/><ListLabelElement text=\"二\" height=\"20\"/>"
    L"</List>"
    L"<ScrollBar name=\"lone\" hor=\"true\" range=\"0\" height=\"16\"/>"
    L"<HorizontalLayout name=\"strip\" height=\"40\" hscrollbar=\"true\" bkcolor=\"#FFFFFFFF\">"
    L"<Control name=\"c0\" width=\"100\" bkcolor=\"#FF3C8CE7\"/><Control width=\"100\" bkcolor=\"#FF5BA0F0\"/>"
    L"<Control width=\"100\" bkcolor=\"#FF2B5797\"/></HorizontalLayout>"
    L"</VerticalLayout>"
    L"</HorizontalLayout></Window>";

// Together with kRowHeight this gives 500 * 24 = 12000 pixels of rows in "nodes".
const int kRows = 500;
const int kRowHeight = 24;

class ScrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        ASSERT_TRUE(window_.CreateAndShow());
        list_ = static_cast<CListUI*>(window_.Find(L"nodes")->GetInterface(L"List"));
        ASSERT_NE(list_, nullptr);
        for (int i = 0; i < kRows; ++i) {
            CListLabelElementUI* row = new CListLabelElementUI;
            row->SetText((L"节点 " + std::to_wstring(i)).c_str());
            row->SetFixedHeight(kRowHeight);
            list_->Add(row);
        }
        // Rows are added after the window is shown, so pumping lets the list lay them out and size
        // its bar before a test reads positions.
        PumpMessagesFor(200);
    }
    void TearDown() override { ::DestroyWindow(window_.GetHWND()); }

    // The body's view: where rows are seen.
    RECT View() const
    {
        // The body's rect minus the bar's fixed width; its height is the page used by the range
        // and rail checks.
        RECT rc = list_->GetList()->GetPos();
        rc.right -= list_->GetVerticalScrollBar()->GetFixedWidth();
        return rc;
    }
    void Wheel(CControlUI* over, bool down)
    {
        const RECT& rc = over->GetPos();
        // The centre of the control is converted to screen coordinates because WM_MOUSEWHEEL
        // carries them. Sending it to the window lets the manager find the control under the
        // point.
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(window_.GetHWND(), &pt);
        window_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    }
    void Press(const RECT& part, int dy = 0)
    {
        // Button messages carry client coordinates, so no conversion is needed. The release is
        // sent at the press point even after a drag, so only the move carries the drag.
        const LPARAM at = MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2);
        window_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        if (dy != 0)
            window_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                                MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2 + dy));
        window_.SendMessage(WM_LBUTTONUP, 0, at);
    }
    CControlUI* Row(int i) const { return list_->GetItemAt(i); }

    SkinTestWindow window_{L"", kSkin};
    CListUI* list_ = nullptr;
};

TEST_F(ScrollTest, WheelTakesALongListToItsLastRowAndBack)
{
    CScrollBarUI* bar = list_->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    const RECT view = View();
    // The range is the content height less the page; for example, a 260-pixel page gives 12000 -
    // 260 = 11740.
    const int range = kRows * kRowHeight - (view.bottom - view.top);
    EXPECT_EQ(list_->GetScrollRange().cy, range);
    EXPECT_EQ(Row(0)->GetPos().top, view.top);

    int turns = 0;
    // The loop stops once a turn leaves the position unchanged, or after 2000 turns if it never
    // settles.
    for (int last = -1; list_->GetScrollPos().cy != last && turns < 2000; ++turns) {
        last = list_->GetScrollPos().cy;
        Wheel(list_->GetList(), true);
    }
    // At 3 lines of 24 (72 pixels) per turn, 12000 pixels take at most about 167 turns, below the
    // bound of 200.
    EXPECT_LT(turns, 200) << "a wheel turn moves more than a pixel";
    EXPECT_EQ(list_->GetScrollPos().cy, range);
    EXPECT_EQ(Row(kRows - 1)->GetPos().bottom, view.bottom) << "the last row ends at the view's bottom";
    EXPECT_EQ(bar->GetThumbRect().bottom, bar->GetButton2Rect().top) << "the thumb sits at the end of the track";
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_scroll_list_end");

    // Over a row the wheel reaches the list too (rows pass it on to their container).
    Wheel(Row(kRows - 1), false);
    // One notch up from the end moves back 3 lines of 24, that is 72 pixels.
    EXPECT_EQ(list_->GetScrollPos().cy, range - 3 * 24);
}

TEST_F(ScrollTest, PositionsAreClampedAndSelectionScrollsIntoView)
{
    const RECT view = View();
    const int range = list_->GetScrollRange().cy;
    // Positions past the range are clamped to it, and negative ones to 0.
    list_->SetScrollPos(SIZE{0, 1000000});
    EXPECT_EQ(list_->GetScrollPos().cy, range);
    EXPECT_EQ(Row(kRows - 1)->GetPos().bottom, view.bottom);
    list_->SetScrollPos(SIZE{0, -50});
    EXPECT_EQ(list_->GetScrollPos().cy, 0);
    EXPECT_EQ(Row(0)->GetPos().top, view.top);

    // Laying the list out again (a window resize) keeps the header and body in place and the rows scrolled.
    list_->SetScrollPos(SIZE{0, 1000});
    const RECT body = list_->GetList()->GetPos();
    const RECT row = Row(100)->GetPos();
    // Setting the list to its own rect lays it out again, standing in for a resize.
    list_->SetPos(list_->GetPos(), false);
    EXPECT_TRUE(::EqualRect(&body, &list_->GetList()->GetPos()));
    EXPECT_TRUE(::EqualRect(&row, &Row(100)->GetPos()));
    EXPECT_EQ(list_->GetScrollPos().cy, 1000);
    list_->HomeUp();

    // Selecting a row below the view brings it to the bottom edge; one above, to the top edge.
    ASSERT_TRUE(list_->SelectItem(300));
    EXPECT_EQ(Row(300)->GetPos().bottom, view.bottom);
    ASSERT_TRUE(list_->SelectItem(10));
    EXPECT_EQ(Row(10)->GetPos().top, view.top);
    list_->EndDown();
    EXPECT_EQ(list_->GetScrollPos().cy, range);
    list_->HomeUp();
    EXPECT_EQ(list_->GetScrollPos().cy, 0);

    // Rows removed until the rest fits: the bar goes and the position returns to 0.
    list_->SetScrollPos(SIZE{0, range});
    while (list_->GetCount() > 3) list_->RemoveAt(list_->GetCount() - 1);
    PumpMessagesFor(150);
    EXPECT_FALSE(list_->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(list_->GetScrollPos().cy, 0);
    EXPECT_EQ(Row(0)->GetPos().top, list_->GetList()->GetPos().top);
}

TEST_F(ScrollTest, ArrowsRailAndThumbMoveThePosition)
{
    CScrollBarUI* bar = list_->GetVerticalScrollBar();
    // Button2 is the arrow at the bottom of the track; one press moves one line of 24.
    Press(bar->GetButton2Rect());
    EXPECT_EQ(list_->GetScrollPos().cy, 24) << "an arrow moves one line (linesize from vscrollbarstyle)";
    Press(bar->GetButton1Rect());
    EXPECT_EQ(list_->GetScrollPos().cy, 0);

    const RECT thumb = bar->GetThumbRect();
    RECT below = thumb;
    // A 2-pixel strip starting 2 pixels below the thumb lies on the rail, not on the thumb.
    below.top = thumb.bottom + 2;
    below.bottom = below.top + 2;
    Press(below);
    const int page = View().bottom - View().top;
    EXPECT_EQ(list_->GetScrollPos().cy, page - 24) << "the rail moves a page less a line";

    // Dragging the thumb by half the free track moves the position by half the range.
    list_->HomeUp();
    const RECT start = bar->GetThumbRect();
    // Travel is the track between the arrows less the thumb's length, the distance the thumb can
    // move.
    const int travel = (bar->GetButton2Rect().top - bar->GetButton1Rect().bottom) - (start.bottom - start.top);
    Press(start, travel / 2);
    const int range = list_->GetScrollRange().cy;
    // One pixel of thumb travel covers about range / travel positions, so the tolerance is one
    // pixel's worth plus one for rounding.
    EXPECT_NEAR(list_->GetScrollPos().cy, range / 2, range / travel + 1);
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_scroll_thumb_dragged");
}

TEST_F(ScrollTest, BarsStayAwayWhileTheContentFitsAndZeroRangesAreHarmless)
{
    CListUI* fits = static_cast<CListUI*>(window_.Find(L"short")->GetInterface(L"List"));
    ASSERT_NE(fits->GetVerticalScrollBar(), nullptr);
    EXPECT_FALSE(fits->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(fits->GetScrollRange().cy, 0);
    fits->SetScrollPos(SIZE{0, 50});
    EXPECT_EQ(fits->GetScrollPos().cy, 0);
    Wheel(fits, true); // nothing to scroll: passed on, nothing moves
    EXPECT_EQ(fits->GetScrollPos().cy, 0);

    CScrollBarUI* lone = static_cast<CScrollBarUI*>(window_.Find(L"lone")->GetInterface(L"ScrollBar"));
    ASSERT_NE(lone, nullptr);
    // With range 0 the position stays at 0, and the arrow press below sends no "scroll".
    lone->SetScrollPos(5);
    EXPECT_EQ(lone->GetScrollPos(), 0);
    Press(lone->GetButton2Rect());
    EXPECT_EQ(window_.Count(L"scroll"), 0);
    // A bar of its own reports its moves with "scroll".
    lone->SetScrollRange(100);
    lone->SetLineSize(10);
    Press(lone->GetButton2Rect());
    EXPECT_EQ(lone->GetScrollPos(), 10);
    EXPECT_EQ(window_.Count(L"scroll"), 1);
    // Setting a negative range still leaves the position at 0.
    lone->SetScrollRange(-5);
    EXPECT_EQ(lone->GetScrollPos(), 0);
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_scroll_bars");
}

TEST_F(ScrollTest, AHorizontalLayoutScrollsSideways)
{
    CContainerUI* strip = static_cast<CContainerUI*>(window_.Find(L"strip")->GetInterface(L"Container"));
    ASSERT_NE(strip->GetHorizontalScrollBar(), nullptr);
    ASSERT_TRUE(strip->GetHorizontalScrollBar()->IsVisible());
    const RECT& rc = strip->GetPos();
    const int view = rc.right - rc.left;
    // The three 100-wide children give 300 pixels of content, so the range is 300 less the strip's
    // width.
    EXPECT_EQ(strip->GetScrollRange().cx, 300 - view);
    EXPECT_EQ(strip->GetHorizontalScrollBar()->GetPos().bottom, rc.bottom) << "the bar lies along the bottom";
    // The horizontal bar takes 16 pixels along the bottom, and the children end above it.
    EXPECT_EQ(window_.Find(L"c0")->GetPos().bottom, rc.bottom - 16) << "the children stay above it";
    strip->SetScrollPos(SIZE{50, 0});
    EXPECT_EQ(window_.Find(L"c0")->GetPos().left, rc.left - 50);
    strip->LineRight();
    // 66 is the 50 set above plus one line of 16.
    EXPECT_EQ(strip->GetScrollPos().cx, 66);
    Wheel(strip, true); // without a vertical bar the wheel scrolls sideways
    EXPECT_EQ(strip->GetScrollPos().cx, 66 + 3 * 16);
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_scroll_sideways");
}

} // namespace
