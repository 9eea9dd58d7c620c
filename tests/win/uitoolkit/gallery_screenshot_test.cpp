// Opens the control gallery under Xvfb and saves screenshots of it, plain and with the mouse over a button,
// for a person to look at; checks that the window was built and painted with every section present.
#include "gallery_window.h"
#include "screenshot.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(Gallery, ShowsEveryControlAndSavesScreenshots)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    CPaintManagerUI::SetResourceZip(L"", false);
    CGalleryWindow window;
    ASSERT_TRUE(window.Open(40, 40));
    PumpMessagesFor(500);
    for (LPCTSTR name : {L"rich", L"normal", L"opt1", L"chk", L"edit", L"p35", L"pfull", L"list", L"tabs"}) {
        EXPECT_NE(window.GetPaintManager().FindControl(name), nullptr) << name;
    }
    for (LPCTSTR name : {L"slider", L"datetime", L"effects", L"tree", L"tiles", L"browser"}) {
        EXPECT_NE(window.GetPaintManager().FindControl(name), nullptr) << name;
    }
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_gallery").empty());

    CControlUI* button = window.GetPaintManager().FindControl(L"normal");
    ASSERT_NE(button, nullptr);
    const RECT rc = button->GetPos();
    ::SendMessage(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    PumpMessagesFor(200);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_gallery_hot").empty());
    window.Close();
    PumpMessagesFor(100);
}

} // namespace
