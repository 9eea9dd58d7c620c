// The edit control with its native edit window, in a real window under Wine: typing, notifications,
// password masking on screen, limits, and the focus moves that must neither lose text nor hang.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kSkin[] =
    L"<Window size=\"420,260\">"
    L"<Font name=\"微软雅黑\" size=\"16\"/>"
    L"<VerticalLayout bkcolor=\"#FFF4F7FB\" inset=\"10,10,10,10\" childpadding=\"6\">"
    L"<Edit name=\"account\" height=\"28\" font=\"0\" bkcolor=\"#FFFFFFFF\" bordersize=\"1\" bordercolor=\"#FF999999\" "
    L"textpadding=\"4,0,4,0\"/>"
    L"<Edit name=\"pw1\" password=\"true\" text=\"WWWWWW\" height=\"28\" font=\"0\" bkcolor=\"#FFFFFFFF\" "
    L"textpadding=\"4,0,4,0\"/>"
    L"<Edit name=\"pw2\" password=\"true\" text=\"iiiiii\" height=\"28\" font=\"0\" bkcolor=\"#FFFFFFFF\" "
    L"textpadding=\"4,0,4,0\"/>"
    L"<Edit name=\"plain1\" text=\"WWWWWW\" height=\"28\" font=\"0\" bkcolor=\"#FFFFFFFF\" textpadding=\"4,0,4,0\"/>"
    L"<Edit name=\"plain2\" text=\"iiiiii\" height=\"28\" font=\"0\" bkcolor=\"#FFFFFFFF\" textpadding=\"4,0,4,0\"/>"
    L"<Edit name=\"short\" maxchar=\"10\" height=\"28\"/>"
    L"<HorizontalLayout height=\"28\" childpadding=\"6\">"
    L"<Edit name=\"digits\" numberonly=\"true\" width=\"120\"/>"
    L"<Edit name=\"fixed\" readonly=\"true\" text=\"只读\" width=\"120\"/>"
    L"<Button name=\"ok\" text=\"确定\" width=\"80\"/>"
    L"</HorizontalLayout>"
    L"</VerticalLayout></Window>";

class EditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        ASSERT_TRUE(window_.CreateAndShow());
        ::SetForegroundWindow(window_.GetHWND());
    }
    void TearDown() override { ::DestroyWindow(window_.GetHWND()); }

    CEditUI* Edit(LPCTSTR name) { return static_cast<CEditUI*>(window_.Find(name)->GetInterface(L"Edit")); }
    void Focus(LPCTSTR name)
    {
        window_.Find(name)->SetFocus();
        PumpMessagesFor(100);
    }
    // Characters as the skinned window receives them from the keyboard (and the automation channel).
    void TypeIntoWindow(const std::wstring& text)
    {
        for (wchar_t ch : text) ::PostMessageW(window_.GetHWND(), WM_CHAR, ch, 1);
        PumpMessagesFor(150);
    }
    // What the screen shows inside a control (the native window included).
    std::vector<unsigned char> Pixels(CControlUI* control)
    {
        RECT rc = control->GetPos();
        ::MapWindowPoints(window_.GetHWND(), NULL, reinterpret_cast<POINT*>(&rc), 2);
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(CaptureScreenRect(rc, rgba));
        return rgba;
    }
    // The control's pixels while it is being edited (its native window shown).
    std::vector<unsigned char> PixelsWhileEditing(LPCTSTR name)
    {
        Focus(name);
        EXPECT_NE(Edit(name)->GetNativeWindow(), nullptr);
        ::RedrawWindow(window_.GetHWND(), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessagesFor(150);
        return Pixels(window_.Find(name));
    }

    SkinTestWindow window_{L"", kSkin};
};

TEST_F(EditTest, TypedCharactersGoThroughTheNativeWindowAndComeBackAsText)
{
    Focus(L"account");
    HWND native = Edit(L"account")->GetNativeWindow();
    ASSERT_NE(native, nullptr) << "the focus opens a native edit window";
    EXPECT_EQ(::GetParent(native), window_.GetHWND());
    RECT nativeRect;
    ::GetWindowRect(native, &nativeRect);
    ::MapWindowPoints(NULL, window_.GetHWND(), reinterpret_cast<POINT*>(&nativeRect), 2);
    RECT inside;
    const RECT control = window_.Find(L"account")->GetPos();
    EXPECT_TRUE(::IntersectRect(&inside, &nativeRect, &control) && ::EqualRect(&inside, &nativeRect))
        << "the native window lies over the control";

    TypeIntoWindow(L"加速 ok");
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"加速 ok");
    EXPECT_EQ(window_.Count(L"textchanged"), 5);

    // Typing straight into the native window, as the keyboard does once it has the focus.
    ::SendMessageW(native, WM_CHAR, L'!', 1);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"加速 ok!");
    ::SendMessageW(native, WM_CHAR, VK_BACK, 1);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"加速 ok");
    EXPECT_EQ(window_.Count(L"textchanged"), 7);

    // Return: one "return" and no change of the text, whichever window the key reached.
    ::SendMessageW(native, WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(native, WM_CHAR, VK_RETURN, 1);
    TypeIntoWindow(L"\r");
    EXPECT_EQ(window_.Count(L"return"), 1);
    EXPECT_EQ(window_.Count(L"textchanged"), 7);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"加速 ok");
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_edit_typing");

    // The focus moves on: the native window goes and the control keeps and shows the text.
    Focus(L"ok");
    EXPECT_EQ(Edit(L"account")->GetNativeWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(native));
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"加速 ok");
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_edit_after_focus");
}

TEST_F(EditTest, ClicksWhileEditingKeepTheNativeWindowAndOtherWindowsEndIt)
{
    Focus(L"account");
    TypeIntoWindow(L"abc");
    HWND native = Edit(L"account")->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    // A click on the control being edited: the paint manager takes the focus for a moment, and gives it back.
    for (int i = 0; i < 5; ++i) {
        window_.Mouse(WM_LBUTTONDOWN, window_.Find(L"account"));
        window_.Mouse(WM_LBUTTONUP, window_.Find(L"account"));
        PumpMessagesFor(50);
    }
    EXPECT_EQ(Edit(L"account")->GetNativeWindow(), native);
    EXPECT_EQ(::GetFocus(), native);
    // The caret goes where the click was: at the left edge, before the first character.
    const int left = -(window_.Find(L"account")->GetWidth() / 2) + 6;
    window_.Mouse(WM_LBUTTONDOWN, window_.Find(L"account"), left);
    window_.Mouse(WM_LBUTTONUP, window_.Find(L"account"), left);
    DWORD start = 99, end = 99;
    ::SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    ::SendMessageW(native, EM_SETSEL, 3, 3);

    // Another top-level window takes the focus: editing ends, the text stays, the control keeps its focus.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 400, 80, 40, NULL, NULL,
                                   ::GetModuleHandle(NULL), NULL);
    ::SetFocus(other);
    PumpMessagesFor(100);
    EXPECT_EQ(Edit(L"account")->GetNativeWindow(), nullptr);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"abc");
    ::DestroyWindow(other);

    // Typing again into the skinned window reopens the native window with the text.
    ::SetFocus(window_.GetHWND());
    TypeIntoWindow(L"d");
    EXPECT_NE(Edit(L"account")->GetNativeWindow(), nullptr);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"abcd");

    // Hidden or disabled while editing: the text is kept.
    window_.Find(L"account")->SetEnabled(false);
    EXPECT_EQ(Edit(L"account")->GetNativeWindow(), nullptr);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"abcd");
}

TEST_F(EditTest, TabInTheNativeWindowMovesToTheNextField)
{
    Focus(L"account");
    TypeIntoWindow(L"demo");
    HWND native = Edit(L"account")->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    // The message loop's pre-translation sees the key the native window got, as in the login window.
    MSG tab = {};
    tab.hwnd = native;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    tab.lParam = 1;
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&tab));
    PumpMessagesFor(100);
    EXPECT_EQ(Edit(L"account")->GetNativeWindow(), nullptr);
    EXPECT_STREQ(window_.Find(L"account")->GetText(), L"demo");
    ASSERT_NE(Edit(L"pw1")->GetNativeWindow(), nullptr);
    EXPECT_EQ(::GetFocus(), Edit(L"pw1")->GetNativeWindow());
    TypeIntoWindow(L"!");
    EXPECT_STREQ(window_.Find(L"pw1")->GetText(), L"WWWWWW!");
}

TEST_F(EditTest, PasswordFieldsShowNoPlainTextOnScreen)
{
    // Two texts of equal length but very different glyphs look alike only when they are masked.
    const auto plainWide = PixelsWhileEditing(L"plain1");
    const auto plainNarrow = PixelsWhileEditing(L"plain2");
    EXPECT_NE(plainWide, plainNarrow) << "the comparison can see the text";
    const auto maskedWide = PixelsWhileEditing(L"pw1");
    const auto maskedNarrow = PixelsWhileEditing(L"pw2");
    EXPECT_EQ(maskedWide, maskedNarrow) << "the native window shows the password";
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_edit_password_editing");

    Focus(L"ok"); // drawn by the control itself
    ::RedrawWindow(window_.GetHWND(), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessagesFor(100);
    EXPECT_EQ(Pixels(window_.Find(L"pw1")), Pixels(window_.Find(L"pw2"))) << "the control draws the password";
    EXPECT_NE(Pixels(window_.Find(L"plain1")), Pixels(window_.Find(L"plain2")));
    EXPECT_STREQ(window_.Find(L"pw1")->GetText(), L"WWWWWW") << "the text itself is kept";
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_edit_password");
}

TEST_F(EditTest, LimitsNumbersAndReadOnly)
{
    CControlUI* shortEdit = window_.Find(L"short");
    // A huge text is cut to the field's maximum, whether set or typed.
    shortEdit->SetText(std::wstring(100000, L'x').c_str());
    EXPECT_EQ(shortEdit->GetText().GetLength(), 10);
    shortEdit->SetText(L"");
    Focus(L"short");
    TypeIntoWindow(std::wstring(25, L'y'));
    EXPECT_EQ(shortEdit->GetText(), CUIString(std::wstring(10, L'y').c_str()));
    EXPECT_EQ(window_.Count(L"textchanged"), 10);

    // Without a small limit a 100,000-character text is held and painted.
    Edit(L"account")->SetMaxChar(200000);
    window_.Find(L"account")->SetText(std::wstring(100000, L'长').c_str());
    Focus(L"account");
    Focus(L"ok");
    EXPECT_EQ(window_.Find(L"account")->GetText().GetLength(), 100000);

    Focus(L"digits");
    TypeIntoWindow(L"a1b2-3");
    EXPECT_STREQ(window_.Find(L"digits")->GetText(), L"123");

    Focus(L"fixed");
    TypeIntoWindow(L"zz");
    EXPECT_STREQ(window_.Find(L"fixed")->GetText(), L"只读");
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_edit_limits");
}

} // namespace
