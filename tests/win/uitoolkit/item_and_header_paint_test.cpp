// Painting read back from a memory bitmap: list header item titles, the label's and header's alignment,
// an option's selected text colour, and the item colours a list or a combo gives its items; and the
// header's columns kept above the rows when the rows scroll.
#include "UIlib.h"
#include "memory_canvas.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

// The canvas is filled with kWhite before each paint, so InkColumns can treat every other pixel as
// ink. MemoryCanvas::At drops the top byte, so both constants are plain 0xRRGGBB values.
const DWORD kWhite = 0xFFFFFF;
// kRed is what a "#FFFF0000" text colour reads back as once At has dropped the alpha byte.
const DWORD kRed = 0xFF0000;

class ItemAndHeaderPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        // A fixed 16-pixel default font keeps the text width the same from run to run, and the ink
        // ranges asserted below rely on that width.
        manager_.SetDefaultFont(L"SimSun", 16, false, false, false);
        // The canvas starts out as kBackground. Filling it white here makes every later "not
        // white" pixel something the test itself painted.
        canvas_.Fill(kWhite);
    }
    // Leftmost and rightmost columns holding a non-white pixel in the rectangle; {-1,-1} when blank.
    std::pair<int, int> InkColumns(const RECT& r) const
    {
        int first = -1, last = -1;
        // Columns are scanned left to right. Each column is searched only until its first
        // non-white pixel, so first becomes the leftmost inked column and last keeps moving right.
        // For example, ink only in columns 14 to 79 gives {14, 79}.
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (canvas_.At(x, y) != kWhite) {
                    if (first < 0) first = x;
                    last = x;
                    // One hit is enough to mark the column as inked, so the rest of the column is
                    // skipped.
                    break;
                }
        return {first, last};
    }
    int CountPixels(const RECT& r, DWORD colour) const
    {
        // Only pixels exactly equal to colour are counted, so blended edge pixels do not count.
        // Callers only ask whether any exist.
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas_.At(x, y) == colour) ++count;
        return count;
    }
    // The manager is set first, then the position, and then the control is painted onto the canvas
    // at the same rectangle it was positioned at.
    void Paint(CControlUI& control, const RECT& rc)
    {
        control.SetManager(&manager_, NULL, false);
        control.SetPos(rc, false);
        control.DoPaint(canvas_.dc(), rc);
    }

    CPaintManagerUI manager_;
    MemoryCanvas canvas_;
};

TEST_F(ItemAndHeaderPaint, HeaderItemAndLabelPlaceTheirTextByAlignAndPadding)
{
    struct Case
    {
        bool header;
        const wchar_t* align;
        const wchar_t* padding;
        int inkFrom, inkTo; // where the text's ink must lie within the 200-pixel-wide control
    };
    // The bounds follow from the padding and the 200-pixel width. Left with a 14-pixel padding
    // puts the first ink at 14 or later. Right with a 10-pixel right padding puts the last ink at
    // 190 (200 - 10) or earlier. Center must stay within 60 to 140, which is symmetric about
    // column 100.
    const Case cases[] = {
        {true, L"left", L"14,0,0,0", 14, 80},
        {true, L"center", L"0,0,0,0", 60, 140},
        {true, L"right", L"0,0,10,0", 120, 190},
        {false, L"right", L"0,0,10,0", 120, 190}, // right alignment alone, without valign
        {false, L"left", L"30,0,0,0", 30, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.header ? L"header " : L"label ") + c.align);
        // The canvas is reset on each case, so ink from the previous case cannot be counted.
        canvas_.Fill(kWhite);
        CListHeaderItemUI header;
        CLabelUI label;
        // Both controls are built on every iteration, but only the chosen one is painted. The cast
        // gives both branches of the conditional the common type CControlUI&.
        CControlUI& control = c.header ? static_cast<CControlUI&>(header) : label;
        control.SetAttribute(L"text", L"延迟");
        control.SetAttribute(L"textcolor", L"#FFFF0000");
        control.SetAttribute(L"align", c.align);
        control.SetAttribute(L"textpadding", c.padding);
        Paint(control, RECT{0, 0, 200, 34});
        const std::pair<int, int> ink = InkColumns(RECT{0, 0, 200, 34});
        // ASSERT returns from the whole test, so a blank canvas ends every remaining case here.
        // With no ink, the -1 bounds would make the range checks meaningless.
        ASSERT_GE(ink.first, 0) << "the title is painted";
        EXPECT_GE(ink.first, c.inkFrom);
        EXPECT_LE(ink.second, c.inkTo);
        // Red pixels show that the textcolor attribute was used, not some default colour.
        EXPECT_GT(CountPixels(RECT{0, 0, 200, 34}, kRed), 0) << "in its text colour";
    }
}

TEST_F(ItemAndHeaderPaint, OptionTextFollowsSelectedTextColourOnlyWhileSelectedAndEnabled)
{
    struct Case
    {
        bool selected, enabled, expectRed;
    };
    // The normal, disabled and selected colours are black, blue and red. Red can therefore appear
    // only through selectedtextcolor, and only the selected and enabled case expects it.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selected " << c.selected << " enabled " << c.enabled);
        canvas_.Fill(kWhite);
        COptionUI option;
        option.SetAttribute(L"text", L"自动");
        option.SetAttribute(L"textcolor", L"#FF000000");
        option.SetAttribute(L"disabledtextcolor", L"#FF0000FF");
        option.SetAttribute(L"selectedtextcolor", L"#FFFF0000");
        option.SetAttribute(L"selected", c.selected ? L"true" : L"false");
        option.SetEnabled(c.enabled);
        Paint(option, RECT{0, 0, 100, 30});
        EXPECT_EQ(CountPixels(RECT{0, 0, 100, 30}, kRed) > 0, c.expectRed);
        // Text must be present in every case, so a missing red means a different colour was used,
        // not that nothing was drawn.
        EXPECT_GE(InkColumns(RECT{0, 0, 100, 30}).first, 0) << "the text is painted";
    }
}

// The owner's item attributes reach its items, for a list and for a combo alike.
template <class Owner>
void ExpectOwnerColoursItems(MemoryCanvas& canvas, CPaintManagerUI& manager)
{
    Owner owner;
    owner.SetManager(&manager, NULL, false);
    owner.SetAttribute(L"itembkcolor", L"#FF101010");
    owner.SetAttribute(L"itemselectedbkcolor", L"#FF00FF00");
    owner.SetAttribute(L"itemhotbkcolor", L"#FF0000FF");
    owner.SetAttribute(L"itemtextcolor", L"#FFFFFFFF");
    owner.SetAttribute(L"itemselectedtextcolor", L"#FFFF0000");
    CListLabelElementUI* items[3];
    for (CListLabelElementUI*& item : items) {
        item = new CListLabelElementUI;
        item->SetText(L"节点");
        owner.Add(item);
    }
    // Item 1 becomes the selection, which should give it the green selected background.
    ASSERT_TRUE(owner.SelectItem(1));
    TEventUI enter = {};
    enter.Type = UIEVENT_MOUSEENTER;
    enter.pSender = items[2];
    // A mouse-enter event is sent straight to item 2 to make it hot, which should give it the blue
    // hot background.
    items[2]->DoEvent(enter);

    // The expected backgrounds are, by row: plain #FF101010, selected green and hot blue. They are
    // written as RRGGBB because At drops the alpha byte.
    const DWORD expectedBk[] = {0x101010, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Rows are stacked 30 pixels apart. Row i spans y from 30i to 30i+30, so row 2 covers 60
        // to 90, inside the 100-pixel canvas.
        const RECT rc = {0, i * 30, 200, i * 30 + 30};
        items[i]->SetManager(&manager, NULL, false);
        items[i]->SetPos(rc, false);
        items[i]->DoPaint(canvas.dc(), rc);
        // One pixel is sampled per row, at the right-most column just below the row's top, to read
        // that row's background.
        EXPECT_EQ(canvas.At(199, i * 30 + 1), expectedBk[i]);
    }
    int red = 0;
    // Red pixels are counted by hand in row 1's band (y 30 to 59), because this free function has
    // no access to the fixture's CountPixels.
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 200; ++x) red += canvas.At(x, y) == kRed;
    EXPECT_GT(red, 0) << "the selected item's text takes the selected text colour";
}

TEST_F(ItemAndHeaderPaint, ListGivesItsItemsTheirStateColours) { ExpectOwnerColoursItems<CListUI>(canvas_, manager_); }

TEST_F(ItemAndHeaderPaint, ComboGivesItsItemsTheirStateColours)
{
    ExpectOwnerColoursItems<CComboUI>(canvas_, manager_);
}

TEST_F(ItemAndHeaderPaint, ComboBoxShowsTheChosenItemInTheItemTextColour)
{
    CComboUI combo;
    combo.SetAttribute(L"itemtextcolor", L"#FFFF0000");
    CListLabelElementUI* item = new CListLabelElementUI;
    item->SetText(L"自动获取");
    combo.Add(item);
    // Selecting item 0 gives the combo a chosen item to draw on its own face.
    ASSERT_TRUE(combo.SelectItem(0));
    Paint(combo, RECT{0, 0, 200, 32});
    EXPECT_GT(CountPixels(RECT{0, 0, 200, 32}, kRed), 0);
}

TEST_F(ItemAndHeaderPaint, HeaderColumnsStayAboveTheRowsWithAndWithoutAScrollBar)
{
    // Two rows plus the 20-pixel header take 60 pixels and fit in 120. Twenty rows need 400
    // pixels, so only that case should show the vertical bar.
    for (int rows : {2, 20}) {
        SCOPED_TRACE(rows);
        CListUI list;
        list.SetManager(&manager_, NULL, false);
        list.SetAttribute(L"vscrollbar", L"true");
        CListHeaderItemUI* loadTitle = new CListHeaderItemUI;
        loadTitle->SetFixedWidth(50);
        // The first header item has no fixed width. The second, loadTitle, is 50 wide, matching
        // the 50-pixel second cell of every row.
        list.GetHeader()->Add(new CListHeaderItemUI);
        list.GetHeader()->Add(loadTitle);
        list.GetHeader()->SetFixedHeight(20);
        CControlUI* lastLoadCell = NULL;
        for (int i = 0; i < rows; ++i) {
            CListContainerElementUI* row = new CListContainerElementUI;
            row->SetFixedHeight(20);
            row->Add(new CControlUI);
            // The last row's second cell is kept so its position can be compared with loadTitle's
            // column.
            lastLoadCell = new CControlUI;
            lastLoadCell->SetFixedWidth(50);
            row->Add(lastLoadCell);
            list.Add(row);
        }
        list.SetPos(RECT{0, 0, 200, 120}, false);
        list.SetPos(RECT{0, 0, 200, 120}, false); // once more, as a window's second layout pass would
        const CScrollBarUI* bar = list.GetVerticalScrollBar();
        // The null check comes first, so a list that never created a bar counts as not scrolling.
        const bool scrolls = bar != NULL && bar->IsVisible();
        EXPECT_EQ(scrolls, rows == 20);
        EXPECT_EQ(loadTitle->GetPos().left, lastLoadCell->GetPos().left);
        EXPECT_EQ(loadTitle->GetPos().right, lastLoadCell->GetPos().right);
        // With the bar shown, the column must end before x=200. Together with the equal edges
        // above, this means the header and the rows both leave room for the bar.
        if (scrolls) EXPECT_LT(loadTitle->GetPos().right, 200);
    }
}

} // namespace
