// The date field under Wine: it shows its date as text; a click opens the system date picker over it,
// a change in the picker updates the text and sends "datetime", and the picker closes with Return.
#include "screenshot.h"
#include "skin_test_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

class DateTime : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

const wchar_t kDates[] =
    L"<Window size=\"300,120\"><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"8\">"
    L"<DateTime name=\"date\" height=\"26\" width=\"160\" bkcolor=\"#FFFFFFFF\" bordersize=\"1\" "
    L"bordercolor=\"#FF999999\"/>"
    L"<DateTime name=\"fixed\" height=\"26\" width=\"160\" readonly=\"true\"/>"
    L"<Label name=\"other\" text=\"其他\" height=\"26\"/></VerticalLayout></Window>";

TEST_F(DateTime, ClickOpensThePickerAndAChangeSendsDatetime)
{
    SkinTestWindow window(L"", kDates);
    ASSERT_TRUE(window.CreateAndShow());
    CDateTimeUI* date = static_cast<CDateTimeUI*>(window.Find(L"date"));
    ASSERT_NE(date, nullptr);
    SYSTEMTIME start = {};
    start.wYear = 2026;
    start.wMonth = 12;
    start.wDay = 12;
    date->SetTime(&start);
    EXPECT_EQ(date->GetText(), L"2026-12-12");

    window.Mouse(WM_LBUTTONDOWN, date);
    window.Mouse(WM_LBUTTONUP, date);
    HWND picker = date->GetNativeWindow();
    ASSERT_NE(picker, (HWND)NULL) << "SysDateTimePick32 is available under Wine";
    wchar_t className[64] = {};
    ::GetClassNameW(picker, className, 64);
    EXPECT_STREQ(className, DATETIMEPICK_CLASSW);
    RECT onScreen;
    ::GetWindowRect(picker, &onScreen);
    ::MapWindowPoints(NULL, window.GetHWND(), reinterpret_cast<POINT*>(&onScreen), 2);
    EXPECT_EQ(onScreen.left, date->GetPos().left);
    EXPECT_EQ(onScreen.top, date->GetPos().top);
    PumpMessagesFor(200);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_date_time_picker").empty());

    // The user changes the date in the picker (here, by setting it and the change notice the picker sends).
    SYSTEMTIME next = start;
    next.wDay = 25;
    DateTime_SetSystemtime(picker, GDT_VALID, &next);
    NMDATETIMECHANGE change = {};
    change.nmhdr.hwndFrom = picker;
    change.nmhdr.idFrom = ::GetDlgCtrlID(picker);
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st = next;
    window.notifications.clear();
    window.SendMessage(WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(window.Count(L"datetime"), 1);
    EXPECT_EQ(date->GetText(), L"2026-12-25");
    EXPECT_EQ(date->GetTime().wDay, 25);

    // Return closes the picker; the field keeps the date.
    ::SendMessage(picker, WM_KEYDOWN, VK_RETURN, 0);
    PumpMessagesFor(100);
    EXPECT_EQ(date->GetNativeWindow(), (HWND)NULL);
    EXPECT_FALSE(::IsWindow(picker));
    EXPECT_EQ(date->GetText(), L"2026-12-25");
    EXPECT_EQ(window.Count(L"datetime"), 1) << "closing without a change sends nothing more";

    // A read-only field opens nothing.
    CDateTimeUI* fixed = static_cast<CDateTimeUI*>(window.Find(L"fixed"));
    window.Mouse(WM_LBUTTONDOWN, fixed);
    window.Mouse(WM_LBUTTONUP, fixed);
    EXPECT_EQ(fixed->GetNativeWindow(), (HWND)NULL);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_date_time").empty());
    ::DestroyWindow(window.GetHWND());
}

TEST_F(DateTime, PickerClosesWhenTheFocusLeavesAndWithItsWindow)
{
    SkinTestWindow window(L"", kDates);
    ASSERT_TRUE(window.CreateAndShow());
    CDateTimeUI* date = static_cast<CDateTimeUI*>(window.Find(L"date"));
    window.Mouse(WM_LBUTTONDOWN, date);
    window.Mouse(WM_LBUTTONUP, date);
    ASSERT_NE(date->GetNativeWindow(), (HWND)NULL);
    ::SetFocus(window.GetHWND());
    PumpMessagesFor(100);
    EXPECT_EQ(date->GetNativeWindow(), (HWND)NULL);

    // Open again and destroy the window with the picker open: no dangling picker, no crash.
    window.Mouse(WM_LBUTTONDOWN, date);
    window.Mouse(WM_LBUTTONUP, date);
    ASSERT_NE(date->GetNativeWindow(), (HWND)NULL);
    ::DestroyWindow(window.GetHWND());
    PumpMessagesFor(50);
}

} // namespace
