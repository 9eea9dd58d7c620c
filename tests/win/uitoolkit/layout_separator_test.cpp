// Layout drag separators through real mouse messages: "sepwidth" at the right or left edge, "sepheight" at
// the top or bottom, resizing while dragging with "sepimm" and on release without.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kSeparators[] =
    L"<Window size=\"400,300\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<HorizontalLayout height=\"100\">"
    L"<HorizontalLayout name=\"imm\" width=\"100\" sepwidth=\"6\" sepimm=\"true\" bkcolor=\"#FFDDEEFF\">"
    L"<Label name=\"filler\" bkcolor=\"#FFCCCCCC\"/></HorizontalLayout>"
    L"<HorizontalLayout name=\"late\" width=\"100\" sepwidth=\"6\" bkcolor=\"#FFEEDDFF\" maxwidth=\"140\"/>"
    L"<HorizontalLayout name=\"leftsep\" width=\"100\" sepwidth=\"-6\" sepimm=\"true\" bkcolor=\"#FFFFEEDD\"/>"
    L"</HorizontalLayout>"
    L"<VerticalLayout name=\"bottomsep\" height=\"60\" sepheight=\"-6\" sepimm=\"true\" bkcolor=\"#FFDDFFDD\"/>"
    L"<VerticalLayout name=\"rest\"/></VerticalLayout></Window>";

// Presses at (x, y), moves by (dx, dy) and releases there; returns the size seen in the middle of the drag.
int Drag(SkinTestWindow& window, int x, int y, int dx, int dy, bool vertical, CControlUI* layout)
{
    window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
    PumpMessagesFor(30);
    const int during = vertical ? layout->GetHeight() : layout->GetWidth();
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
    PumpMessagesFor(50);
    return during;
}

TEST(LayoutSeparator, DraggingTheStripResizesTheLayout)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    SkinTestWindow window(L"", kSeparators);
    ASSERT_TRUE(window.CreateAndShow());
    const struct
    {
        const wchar_t* name;
        bool vertical, farEdge;
        int delta, during, after;
    } cases[] = {
        {L"imm", false, true, 30, 130, 130},       // follows the mouse, over its own child
        {L"late", false, true, 30, 100, 130},      // takes the size on release
        {L"late", false, true, 60, 130, 140},      // within its maximum
        {L"leftsep", false, false, -20, 120, 120}, // the left-hand strip grows it leftwards
        {L"bottomsep", true, true, 25, 85, 85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << " " << c.delta);
        CControlUI* layout = window.Find(c.name);
        ASSERT_NE(layout, nullptr);
        const RECT rc = layout->GetPos();
        const int x = c.vertical ? (rc.left + rc.right) / 2 : (c.farEdge ? rc.right - 3 : rc.left + 3);
        const int y = c.vertical ? (c.farEdge ? rc.bottom - 3 : rc.top + 3) : (rc.top + rc.bottom) / 2;
        const int during = Drag(window, x, y, c.vertical ? 0 : c.delta, c.vertical ? c.delta : 0, c.vertical, layout);
        EXPECT_EQ(during, c.during);
        EXPECT_EQ(c.vertical ? layout->GetHeight() : layout->GetWidth(), c.after);
    }
    // Elsewhere a press is the children's as before.
    CControlUI* imm = window.Find(L"imm");
    const int width = imm->GetWidth();
    window.Mouse(WM_LBUTTONDOWN, window.Find(L"filler"));
    window.Mouse(WM_LBUTTONUP, window.Find(L"filler"));
    EXPECT_EQ(imm->GetWidth(), width);
    ::DestroyWindow(window.GetHWND());
}

} // namespace
