// The gallery's input controls as a user sees them: the edit while typing (its native window shown), the
// combo's drop-down open, the rich edit and the scrolled list; screenshots for a person to look at.
#include "gallery_window.h"
#include "screenshot.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(GalleryInputControls, EditingAndDroppedDownSaveScreenshots)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    CPaintManagerUI::SetResourceZip(L"", false);
    CGalleryWindow window;
    ASSERT_TRUE(window.Open(40, 40));
    PumpMessagesFor(500);
    CPaintManagerUI& pm = window.GetPaintManager();
    for (LPCTSTR name : {L"dns", L"adapter", L"log", L"longlist"}) ASSERT_NE(pm.FindControl(name), nullptr) << name;

    CListUI* list = static_cast<CListUI*>(pm.FindControl(L"longlist")->GetInterface(L"List"));
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
    EXPECT_TRUE(list->GetVerticalScrollBar()->IsVisible()) << "eight rows do not fit";
    list->SetScrollPos(SIZE{0, 30});
    EXPECT_NE(static_cast<CRichEditUI*>(pm.FindControl(L"log")->GetInterface(L"RichEdit"))->GetNativeWindow(), nullptr);
    EXPECT_STREQ(pm.FindControl(L"dns")->GetText(), L"自动获取 DNS");

    CControlUI* edit = pm.FindControl(L"edit");
    edit->SetFocus();
    for (wchar_t ch : std::wstring(L"，正在输入")) ::PostMessageW(window.GetHWND(), WM_CHAR, ch, 1);
    PumpMessagesFor(200);
    EXPECT_STREQ(edit->GetText(), L"输入框 Edit，正在输入");
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_gallery_inputs").empty());

    CComboUI* combo = static_cast<CComboUI*>(pm.FindControl(L"dns")->GetInterface(L"Combo"));
    ASSERT_TRUE(combo->Activate());
    PumpMessagesFor(200);
    EXPECT_FALSE(SaveScreenScreenshot(L"zelui_gallery_combo_dropped").empty());
    combo->CloseDropDown();
    window.Close();
    PumpMessagesFor(100);
}

} // namespace
