// "relativepos" in a real window: floating controls keep their proportion when the window is resized, and
// absurd values neither crash nor invert a control.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

namespace {

// Each floating label is placed by pos. In relativepos, the first two numbers move the label by
// that percent of the window's width and height growth. The last two stretch its right and bottom
// edges by that percent. "absurd" mixes overflowing, negative and non-numeric values, and the test
// asks only that its rect not come out inverted.
const wchar_t kFloating[] =
    L"<Window size=\"300,200\"><VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\">"
    L"<Label name=\"fixed\" float=\"true\" pos=\"10,10,60,40\" bkcolor=\"#FF808080\"/>"
    L"<Label name=\"follows\" float=\"true\" pos=\"10,50,60,80\" relativepos=\"100,0,0,0\" bkcolor=\"#FFFF0000\"/>"
    L"<Label name=\"grows\" float=\"true\" pos=\"10,90,60,120\" relativepos=\"0,0,100,100\" bkcolor=\"#FF00FF00\"/>"
    L"<Label name=\"centred\" float=\"true\" pos=\"125,130,175,160\" relativepos=\"50,50,0,0\" bkcolor=\"#FF0000FF\"/>"
    L"<Label name=\"absurd\" float=\"true\" pos=\"10,160,60,190\" relativepos=\"99999999,-99999999,x,-5000\" "
    L"bkcolor=\"#FF000000\"/></VerticalLayout></Window>";

TEST(RelativePos, FloatingControlsKeepTheirProportionWhenTheWindowIsResized)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    SkinTestWindow window(L"", kFloating);
    ASSERT_TRUE(window.CreateAndShow());
    RECT client;
    ::GetClientRect(window.GetHWND(), &client);
    // The client size before the resize is the base for the growth checks below, so the expected
    // rects do not depend on the frame's thickness.
    const LONG width = client.right, height = client.bottom;

    RECT outer;
    ::GetWindowRect(window.GetHWND(), &outer);
    ::SetWindowPos(window.GetHWND(), NULL, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER);
    // Lets the resize messages reach the manager so the tree is laid out again before any position
    // is read.
    PumpMessagesFor(200);
    ::GetClientRect(window.GetHWND(), &client);
    // Growing the outer rect by 100 and 40 must grow the client area by the same amounts, or the
    // expected rects below would be off.
    ASSERT_EQ(client.right - width, 100);
    ASSERT_EQ(client.bottom - height, 40);

    const struct
    {
        const wchar_t* name;
        RECT expected;
    } cases[] = {
        {L"fixed", {10, 10, 60, 40}},
        {L"follows", {110, 50, 160, 80}},   // moved with the right edge
        {L"grows", {10, 90, 160, 160}},     // grew with the window
        {L"centred", {175, 150, 225, 180}}, // moved half the growth
    };
    // For "centred", 50% of 100 is 50 and 50% of 40 is 20, so 125,130,175,160 becomes
    // 175,150,225,180. "follows" moves both horizontal edges by the full 100.
    for (const auto& c : cases) {
        const RECT rc = window.Find(c.name)->GetPos();
        EXPECT_EQ(rc.left, c.expected.left) << c.name;
        EXPECT_EQ(rc.top, c.expected.top) << c.name;
        EXPECT_EQ(rc.right, c.expected.right) << c.name;
        EXPECT_EQ(rc.bottom, c.expected.bottom) << c.name;
    }
    // The absurd label has no exact expected rect; it passes only if left <= right and top <=
    // bottom.
    const RECT absurd = window.Find(L"absurd")->GetPos();
    EXPECT_LE(absurd.left, absurd.right);
    EXPECT_LE(absurd.top, absurd.bottom);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_relative_pos_resized").empty());
    ::DestroyWindow(window.GetHWND());
}

} // namespace
