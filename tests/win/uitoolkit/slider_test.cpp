// The slider under Wine: dragging moves the value and sends one "valuechanged" on release, keys and the
// wheel step it, a reversed range stays usable, and the thumb is drawn where the value puts it.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

namespace {

class Slider : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

// The track is 210 pixels wide with a 10-pixel thumb: every 2 pixels are one step of 0..100.
const wchar_t kSliders[] =
    L"<Window size=\"300,120\"><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"20,10,70,10\" childpadding=\"10\">"
    L"<Slider name=\"s\" height=\"20\" min=\"0\" max=\"100\" value=\"20\" step=\"5\" thumbsize=\"10,20\" "
    L"bkcolor=\"#FFDDDDDD\"/>"
    L"<Slider name=\"reversed\" height=\"20\" min=\"50\" max=\"10\" value=\"0\" bkcolor=\"#FFDDDDDD\"/>"
    L"</VerticalLayout></Window>";

TEST_F(Slider, DragMovesTheValueAndReportsOnceOnRelease)
{
    SkinTestWindow window(L"", kSliders);
    ASSERT_TRUE(window.CreateAndShow());
    CSliderUI* s = static_cast<CSliderUI*>(window.Find(L"s"));
    ASSERT_NE(s, nullptr);
    const RECT track = s->GetPos();
    ASSERT_EQ(track.right - track.left, 210);
    const int centreX = (track.left + track.right) / 2;
    window.notifications.clear();

    // Press on the thumb's centre at 20 (x = 45 from the track's left), drag to the middle, then past the end.
    window.Mouse(WM_LBUTTONDOWN, s, track.left + 45 - centreX, 0);
    EXPECT_EQ(s->GetValue(), 20);
    window.Mouse(WM_MOUSEMOVE, s, 0, 0);
    EXPECT_EQ(s->GetValue(), 50) << "the value follows the thumb while dragging";
    EXPECT_EQ(window.Count(L"valuechanged"), 0) << "nothing is sent before the release";
    window.Mouse(WM_MOUSEMOVE, s, 400, 40);
    EXPECT_EQ(s->GetValue(), 100);
    const RECT thumb = s->GetThumbRect();
    EXPECT_EQ(thumb.right, track.right) << "the thumb stays inside the control";
    window.Mouse(WM_LBUTTONUP, s, 400, 40);
    EXPECT_EQ(window.Count(L"valuechanged"), 1);
    EXPECT_EQ(s->GetValue(), 100);

    // A press and release on the thumb without moving changes nothing and sends nothing.
    window.notifications.clear();
    window.Mouse(WM_LBUTTONDOWN, s, track.right - 5 - centreX, 0);
    window.Mouse(WM_LBUTTONUP, s, track.right - 5 - centreX, 0);
    EXPECT_EQ(window.Count(L"valuechanged"), 0);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(Slider, KeysAndWheelStepTheValueAndReversedRangesStayUsable)
{
    SkinTestWindow window(L"", kSliders);
    ASSERT_TRUE(window.CreateAndShow());
    CSliderUI* s = static_cast<CSliderUI*>(window.Find(L"s"));
    window.GetPaintManager().SetFocus(s);
    window.notifications.clear();
    struct Step
    {
        WPARAM key;
        int value;
    } steps[] = {{VK_RIGHT, 25}, {VK_UP, 30},     {VK_LEFT, 25}, {VK_NEXT, 0},
                 {VK_END, 100},  {VK_PRIOR, 100}, {VK_HOME, 0}};
    int sent = 0;
    for (const Step& step : steps) {
        const int before = s->GetValue();
        window.SendMessage(WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(s->GetValue(), step.value) << step.key;
        if (step.value != before) ++sent;
    }
    EXPECT_EQ(window.Count(L"valuechanged"), sent) << "a key that cannot move the value sends nothing";

    // The wheel over the slider steps it too.
    RECT rc = s->GetPos();
    POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(window.GetHWND(), &centre);
    window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(s->GetValue(), 5);

    // Minimum 50 above maximum 10: the range becomes 50..51 and the value is clamped into it.
    CSliderUI* reversed = static_cast<CSliderUI*>(window.Find(L"reversed"));
    window.GetPaintManager().SetFocus(reversed);
    window.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(reversed->GetValue(), 51);
    window.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(reversed->GetValue(), 50);
    rc = reversed->GetPos();
    window.Mouse(WM_LBUTTONDOWN, reversed, (rc.right - rc.left) / 2 - 2, 0);
    window.Mouse(WM_LBUTTONUP, reversed, (rc.right - rc.left) / 2 - 2, 0);
    EXPECT_EQ(reversed->GetValue(), 51);

    ::InvalidateRect(window.GetHWND(), NULL, TRUE);
    PumpMessagesFor(200);
    // The default thumb is painted at the thumb rectangle: its centre is not the track's colour.
    HDC screen = ::GetDC(window.GetHWND());
    const RECT thumb = s->GetThumbRect();
    const COLORREF atThumb = ::GetPixel(screen, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    const COLORREF onTrack = ::GetPixel(screen, thumb.right + 20, (thumb.top + thumb.bottom) / 2);
    ::ReleaseDC(window.GetHWND(), screen);
    EXPECT_EQ(onTrack, RGB(0xDD, 0xDD, 0xDD));
    EXPECT_NE(atThumb, onTrack);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_slider").empty());
    ::DestroyWindow(window.GetHWND());
}

} // namespace
