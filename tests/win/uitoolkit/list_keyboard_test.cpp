// Lists and option buttons driven through real window messages: a row marked "selected" in the skin is
// the list's selection; the navigation keys move the selection (with "itemselect", scrolled into view);
// Space toggles check boxes and selects options; the keyboard's focus is visible on every Tab stop.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::wstring ListSkin()
{
    // Ten 20-pixel rows go inside a 100-pixel list, so only about five fit and the list has to
    // scroll.
    std::wstring xml = L"<Window size=\"300,200\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                       L"<List name=\"list\" height=\"100\" vscrollbar=\"true\" itemselectedbkcolor=\"#FF3C8CE7\">";
    // Only row 2 carries selected="true". This gives the first test a selection that comes from
    // the skin.
    for (int i = 0; i < 10; ++i)
        xml += L"<ListLabelElement name=\"row" + std::to_wstring(i) + L"\" text=\"第" + std::to_wstring(i) +
               L"行\" height=\"20\"" + (i == 2 ? L" selected=\"true\"" : L"") + L"/>";
    // The check box and the two options of group "g" are the Space test's targets, and option "a"
    // starts selected.
    xml += L"</List><CheckBox name=\"check\" text=\"记住\" height=\"24\"/>"
           L"<Option name=\"a\" group=\"g\" text=\"甲\" height=\"24\" selected=\"true\"/>"
           L"<Option name=\"b\" group=\"g\" text=\"乙\" height=\"24\"/></VerticalLayout></Window>";
    return xml;
}

class ListKeyboard : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
    static int SelectedRows(CListUI* list)
    {
        int selected = 0;
        for (int i = 0; i < list->GetCount(); ++i)
            if (static_cast<IListItemUI*>(list->GetItemAt(i)->GetInterface(L"ListItem"))->IsSelected()) ++selected;
        return selected;
    }
};

TEST_F(ListKeyboard, ARowSelectedInTheSkinIsTheListsSelectionUntilAClickMovesIt)
{
    const std::wstring skin = ListSkin();
    SkinTestWindow window(L"", skin.c_str());
    ASSERT_TRUE(window.CreateAndShow());
    CListUI* list = static_cast<CListUI*>(window.Find(L"list"));
    ASSERT_NE(list, nullptr);
    // Row 2, selected in the skin, must already be the list's current selection after the window
    // is created.
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(SelectedRows(list), 1);

    window.Mouse(WM_LBUTTONDOWN, window.Find(L"row4"));
    window.Mouse(WM_LBUTTONUP, window.Find(L"row4"));
    // Pending messages are pumped so that the click is fully handled before the selection is read.
    PumpMessagesFor(50);
    EXPECT_EQ(list->GetCurSel(), 4);
    EXPECT_EQ(SelectedRows(list), 1) << "the skin's row let go of its highlight";
    ::DestroyWindow(window.GetHWND());
}

TEST_F(ListKeyboard, NavigationKeysMoveTheSelectionAndScrollItIntoView)
{
    const std::wstring skin = ListSkin();
    SkinTestWindow window(L"", skin.c_str());
    ASSERT_TRUE(window.CreateAndShow());
    CListUI* list = static_cast<CListUI*>(window.Find(L"list"));
    list->SetFocus();
    // The expected indices are traced from row 2: Down gives 3, Up gives 2, End gives 9, Down
    // stays at 9 (the last row), Home gives 0, Up stays at 0, Next gives 5, and Prior gives 0.
    const struct
    {
        WPARAM key;
        int expected;
    } steps[] = {
        {VK_DOWN, 3},  {VK_UP, 2}, {VK_END, 9},  {VK_DOWN, 9},
        {VK_HOME, 0},  {VK_UP, 0}, {VK_NEXT, 5}, // the body shows five 20-pixel rows: a page is five rows
        {VK_PRIOR, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        // The notifications are cleared on each step, so the count below belongs to this key
        // alone.
        window.notifications.clear();
        const int before = list->GetCurSel();
        // The focus is on the list at first and on the selected row after the first move: both take keys.
        window.SendMessage(WM_KEYDOWN, step.key, 0);
        window.SendMessage(WM_KEYUP, step.key, 0);
        PumpMessagesFor(50);
        EXPECT_EQ(list->GetCurSel(), step.expected);
        EXPECT_EQ(SelectedRows(list), 1);
        // "itemselect" is expected only when the selection actually moved. Down on row 9 and Up on
        // row 0 must send none.
        EXPECT_EQ(window.Count(L"itemselect"), before != step.expected ? 1 : 0);
        // The selected row lies inside the visible part of the body.
        const RECT row = list->GetItemAt(step.expected)->GetPos();
        const RECT body = list->GetList()->GetPos();
        EXPECT_GE(row.top, body.top);
        EXPECT_LE(row.bottom, body.bottom);
    }
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_list_keyboard").empty());
    ::DestroyWindow(window.GetHWND());
}

TEST_F(ListKeyboard, SpaceTogglesCheckBoxesAndSelectsOptions)
{
    const std::wstring skin = ListSkin();
    SkinTestWindow window(L"", skin.c_str());
    ASSERT_TRUE(window.CreateAndShow());
    COptionUI* check = static_cast<COptionUI*>(window.Find(L"check"));
    COptionUI* a = static_cast<COptionUI*>(window.Find(L"a"));
    COptionUI* b = static_cast<COptionUI*>(window.Find(L"b"));
    const struct
    {
        COptionUI* focus;
        bool check, a, b;
    } presses[] = {
        {check, true, true, false},
        {check, false, true, false},
        {b, false, false, true},
        {b, false, false, true}, // an option of a group stays selected
    };
    for (const auto& press : presses) {
        press.focus->SetFocus();
        window.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        window.SendMessage(WM_KEYUP, VK_SPACE, 0);
        PumpMessagesFor(30);
        EXPECT_EQ(check->IsSelected(), press.check);
        EXPECT_EQ(a->IsSelected(), press.a);
        EXPECT_EQ(b->IsSelected(), press.b);
    }
    ::DestroyWindow(window.GetHWND());
}

// The two buttons have the same fill. Only "styled" has a red focus border colour and a 2-pixel
// border.
const wchar_t kTabStops[] =
    L"<Window size=\"300,120\"><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" "
    L"childpadding=\"10\"><Button name=\"plain\" text=\"一\" height=\"30\" bkcolor=\"#FF3C8CE7\"/>"
    L"<Button name=\"styled\" text=\"二\" height=\"30\" bkcolor=\"#FF3C8CE7\" "
    L"focusbordercolor=\"#FFFF0000\" bordersize=\"2\"/></VerticalLayout></Window>";

// Distinct colours along the row one pixel inside the control's top edge, as the screen shows them.
int ColoursAlongInnerTopEdge(HWND hwnd, CControlUI* control)
{
    // Colours are read from the window's screen device context, so callers pump messages first to
    // let the window repaint. The scan stays 4 pixels in from each side. A flat fill gives 1, and
    // a dotted rectangle adds more colours.
    const RECT rc = control->GetPos();
    HDC dc = ::GetDC(hwnd);
    std::vector<COLORREF> seen;
    for (int x = rc.left + 4; x < rc.right - 4; ++x) {
        const COLORREF c = ::GetPixel(dc, x, rc.top + 1);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    ::ReleaseDC(hwnd, dc);
    return static_cast<int>(seen.size());
}

TEST_F(ListKeyboard, TabShowsAFocusRectangleOnTabStopsWithoutAFocusLookUntilTheNextClick)
{
    SkinTestWindow window(L"", kTabStops);
    ASSERT_TRUE(window.CreateAndShow());
    CPaintManagerUI& manager = window.GetPaintManager();
    CControlUI* plain = window.Find(L"plain");
    CControlUI* styled = window.Find(L"styled");
    EXPECT_EQ(ColoursAlongInnerTopEdge(window.GetHWND(), plain), 1) << "no focus shown before the keyboard is used";

    // A Tab key-down message is built by hand and given to the manager's TranslateMessage. Focus
    // starts on "styled", so this Tab is expected to move it to "plain".
    MSG tab = {};
    tab.hwnd = window.GetHWND();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    manager.SetFocus(styled);
    ASSERT_TRUE(CPaintManagerUI::TranslateMessage(&tab));
    ASSERT_EQ(manager.GetFocus(), plain);
    PumpMessagesFor(100);
    EXPECT_GT(ColoursAlongInnerTopEdge(window.GetHWND(), plain), 1) << "a dotted focus rectangle";
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_focus_rectangle").empty());

    // A control with a focus look of its own shows that instead.
    CPaintManagerUI::TranslateMessage(&tab);
    ASSERT_EQ(manager.GetFocus(), styled);
    PumpMessagesFor(100);
    EXPECT_EQ(ColoursAlongInnerTopEdge(window.GetHWND(), plain), 1);
    HDC dc = ::GetDC(window.GetHWND());
    // GetPixel returns a COLORREF in 0x00BBGGRR order, so the focus border's red is compared
    // against RGB(255,0,0).
    EXPECT_EQ(::GetPixel(dc, (styled->GetPos().left + styled->GetPos().right) / 2, styled->GetPos().top),
              RGB(255, 0, 0));
    ::ReleaseDC(window.GetHWND(), dc);

    // A click hides the rectangle again.
    CPaintManagerUI::TranslateMessage(&tab);
    PumpMessagesFor(50);
    window.Mouse(WM_LBUTTONDOWN, plain);
    window.Mouse(WM_LBUTTONUP, plain);
    PumpMessagesFor(100);
    EXPECT_EQ(ColoursAlongInnerTopEdge(window.GetHWND(), plain), 1);
    ::DestroyWindow(window.GetHWND());
}

const wchar_t kScrollSelectAndLinks[] =
    L"<Window size=\"300,200\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<List name=\"list\" height=\"100\" scrollselect=\"true\" itemshowhtml=\"true\">"
    L"<ListTextElement name=\"linkrow\" text=\"{a home}打开主页{/a}\" height=\"24\"/>"
    L"<ListTextElement name=\"plainrow\" text=\"没有链接\" height=\"24\"/>"
    L"<ListTextElement name=\"third\" text=\"第三行\" height=\"24\"/></List></VerticalLayout></Window>";

TEST_F(ListKeyboard, WheelMovesTheSelectionWithScrollSelectAndListTextLinksAreLinks)
{
    SkinTestWindow window(L"", kScrollSelectAndLinks);
    ASSERT_TRUE(window.CreateAndShow());
    CListUI* list = static_cast<CListUI*>(window.Find(L"list"));
    CControlUI* linkRow = window.Find(L"linkrow");
    CControlUI* plainRow = window.Find(L"plainrow");

    // The wheel over the rows moves the selection one row per notch.
    const RECT& rc = plainRow->GetPos();
    POINT at = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(window.GetHWND(), &at);
    for (int expected : {0, 1, 2, 2}) {
        // Casting -WHEEL_DELTA to WORD puts one downward notch in the high word. Over the three
        // rows the selection goes to 0, 1 and 2, and the fourth notch stays on row 2, the last
        // one.
        window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
        PumpMessagesFor(30);
        EXPECT_EQ(list->GetCurSel(), expected);
    }
    // One upward notch moves the selection back to row 1.
    window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(list->GetCurSel(), 1);

    // A row with a link asks for the cursor (the hand over the link) and a click on the link sends "link".
    EXPECT_NE(linkRow->GetControlFlags() & UIFLAG_SETCURSOR, 0u);
    EXPECT_EQ(plainRow->GetControlFlags() & UIFLAG_SETCURSOR, 0u);
    window.notifications.clear();
    window.Mouse(WM_LBUTTONDOWN, linkRow, -(linkRow->GetWidth() / 2) + 12, 0);
    window.Mouse(WM_LBUTTONUP, linkRow, -(linkRow->GetWidth() / 2) + 12, 0);
    PumpMessagesFor(50);
    // The press and release together must produce exactly one "link" notification.
    EXPECT_EQ(window.Count(L"link"), 1);
    EXPECT_EQ(list->GetCurSel(), 0) << "the press still selects the row";
    ::DestroyWindow(window.GetHWND());
}

} // namespace
