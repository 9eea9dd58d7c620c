// The tile and child layouts in a real window: cells in rows, zero or absurd columns, a child layout built
// from its file without resizing the window, and one whose file is missing.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

namespace {

class LayoutControls : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

const wchar_t kTiles[] =
    L"<Window size=\"320,240\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<TileLayout name=\"grid\" height=\"150\" columns=\"3\" childpadding=\"5\" inset=\"10,10,10,10\">"
    L"<Label name=\"t0\" text=\"一\" bkcolor=\"#FFE74C3C\" height=\"40\"/><Label name=\"t1\" text=\"二\" "
    L"bkcolor=\"#FF3C8CE7\"/>"
    L"<Label name=\"t2\" text=\"三\" bkcolor=\"#FF2ECC71\"/><Label name=\"t3\" text=\"四\" bkcolor=\"#FFF1C40F\"/>"
    L"<Label name=\"t4\" text=\"五\" bkcolor=\"#FF9B59B6\" padding=\"4,4,4,4\"/></TileLayout>"
    L"<TileLayout name=\"none\" columns=\"0\" height=\"40\"><Label name=\"n0\" bkcolor=\"#FF999999\"/></TileLayout>"
    L"<TileLayout name=\"many\" columns=\"99999999\" height=\"40\"><Label name=\"m0\" "
    L"bkcolor=\"#FF999999\"/></TileLayout>"
    L"</VerticalLayout></Window>";

RECT PosOf(SkinTestWindow& window, LPCTSTR name) { return window.Find(name)->GetPos(); }

TEST_F(LayoutControls, TileLayoutFlowsChildrenIntoRowsOfEqualCells)
{
    SkinTestWindow window(L"", kTiles);
    ASSERT_TRUE(window.CreateAndShow());
    // 320 - 20 inset = 300; (300 - 2 * 5) / 3 = 96 wide; the first row is as high as its 40-pixel child.
    const RECT expected[] = {
        {10, 10, 106, 50}, {111, 10, 207, 50}, {212, 10, 308, 50}, {10, 55, 106, 151}, {115, 59, 203, 147}};
    const wchar_t* names[] = {L"t0", L"t1", L"t2", L"t3", L"t4"};
    for (int i = 0; i < 5; ++i) {
        const RECT r = PosOf(window, names[i]);
        EXPECT_EQ(r.left, expected[i].left) << i;
        EXPECT_EQ(r.top, expected[i].top) << i;
        EXPECT_EQ(r.right, expected[i].right) << i;
        EXPECT_EQ(r.bottom, expected[i].bottom) << i;
    }
    // No column count fills one column; an absurd one leaves the child a sliver, never a crash.
    const RECT none = PosOf(window, L"n0");
    EXPECT_EQ(none.right - none.left, 320);
    const RECT many = PosOf(window, L"m0");
    EXPECT_GE(many.right - many.left, 0);
    EXPECT_LE(many.right - many.left, 1);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_tile_layout").empty());
    ::DestroyWindow(window.GetHWND());
}

const wchar_t kChildLayouts[] =
    L"<Window size=\"320,200\"><VerticalLayout bkcolor=\"#FFFFFFFF\" childpadding=\"6\">"
    L"<ChildLayout name=\"found\" xmlfile=\"child.xml\" height=\"40\"/>"
    L"<ChildLayout name=\"missing\" xmlfile=\"no-such-file.xml\" height=\"40\" bkcolor=\"#FFEEEEEE\"/>"
    L"<ChildLayout name=\"unnamed\" height=\"20\"/>"
    L"<Label name=\"after\" text=\"之后\" height=\"24\"/></VerticalLayout></Window>";

TEST_F(LayoutControls, ChildLayoutBuildsItsFileAndAMissingFileLeavesItEmpty)
{
    SkinTestWindow window(L"zelui-test-skin\\", kChildLayouts);
    ASSERT_TRUE(window.CreateAndShow());
    CContainerUI* found = static_cast<CContainerUI*>(window.Find(L"found"));
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->GetCount(), 1);
    // The file's controls are named in the window and laid out inside the child layout.
    CControlUI* button = window.Find(L"childbtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetText(), L"按钮");
    const RECT outer = found->GetPos();
    const RECT inner = button->GetPos();
    EXPECT_TRUE(inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
                inner.bottom <= outer.bottom);
    // The file's Window size does not resize the window that holds the child layout.
    RECT client;
    ::GetClientRect(window.GetHWND(), &client);
    EXPECT_EQ(client.right, 320);

    EXPECT_EQ(static_cast<CContainerUI*>(window.Find(L"missing"))->GetCount(), 0);
    EXPECT_EQ(static_cast<CContainerUI*>(window.Find(L"unnamed"))->GetCount(), 0);
    EXPECT_EQ(PosOf(window, L"after").top, 118) << "the layout goes on after the empty ones";
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_child_layout").empty());
    ::DestroyWindow(window.GetHWND());
}

} // namespace
