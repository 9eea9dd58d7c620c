// The rich edit view in a real window under Wine: it holds a long text, scrolls through it, gives its text
// back, and Ctrl+A Ctrl+C put the whole text on the clipboard.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "log" is read-only and takes the space the layout leaves it. "note" is a 50-pixel view with
// wantreturn off and no vertical bar, so Return is passed on instead of inserted.
const wchar_t kSkin[] = L"<Window size=\"420,300\">"
                        L"<Font name=\"宋体\" size=\"12\"/>"
                        L"<VerticalLayout bkcolor=\"#FFF4F7FB\" inset=\"10,10,10,10\" childpadding=\"6\">"
                        L"<RichEdit name=\"log\" readonly=\"true\" font=\"0\" textcolor=\"#FF333333\" "
                        L"bkcolor=\"#FFFFFFFF\" inset=\"2,2,2,2\""
                        L" bordersize=\"1\" bordercolor=\"#FF999999\"/>"
                        L"<RichEdit name=\"note\" height=\"50\" wantreturn=\"false\" vscrollbar=\"false\"/>"
                        L"</VerticalLayout></Window>";

const int kLines = 2000;

// Returns an empty string when the clipboard cannot be opened or holds no CF_UNICODETEXT. The text
// is copied while the handle is locked and unlocked before the clipboard is closed.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(NULL)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// Cleared before each copy so that text left from an earlier copy cannot satisfy the comparison.
// The body's ::EmptyClipboard names the Win32 function, not this one.
void EmptyClipboard()
{
    if (!::OpenClipboard(NULL)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

class RichEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        ASSERT_TRUE(window_.CreateAndShow());
        log_ = static_cast<CRichEditUI*>(window_.Find(L"log")->GetInterface(L"RichEdit"));
        ASSERT_NE(log_, nullptr);
        ASSERT_NE(log_->GetNativeWindow(), nullptr) << "laid out in a window, the view has its native window";
        // Each line ends in a bare LF; the view turns these into CR LF, which is what the size
        // check in the first test relies on.
        for (int i = 0; i < kLines; ++i) lines_ += L"2026-12-12 20:00:00 连接日志第 " + std::to_wstring(i) + L" 行\n";
    }
    void TearDown() override { ::DestroyWindow(window_.GetHWND()); }

    SkinTestWindow window_{L"", kSkin};
    CRichEditUI* log_ = nullptr;
    std::wstring lines_;
};

TEST_F(RichEditTest, HoldsTwoThousandLinesScrollsAndGivesTheTextBack)
{
    log_->SetText(lines_.c_str());
    PumpMessagesFor(100);
    EXPECT_GE(log_->GetLineCount(), kLines);
    const std::wstring text = log_->GetText().GetData();
    EXPECT_NE(text.find(L"连接日志第 0 行\r\n"), std::wstring::npos) << "lines are separated by CR LF";
    EXPECT_NE(text.find(L"连接日志第 1999 行"), std::wstring::npos);
    // With 2000 lines, the 2000 LFs become 2000 CR LF pairs, so the returned text is exactly
    // kLines characters longer than lines_.
    EXPECT_EQ(text.size(), lines_.size() + kLines); // one CR added per line, nothing lost

    EXPECT_EQ(log_->GetFirstVisibleLine(), 0);
    log_->EndDown();
    PumpMessagesFor(50);
    // At the end fewer than 40 lines may be shown, so the first visible line must be past kLines -
    // 40.
    EXPECT_GT(log_->GetFirstVisibleLine(), kLines - 40) << "scrolled to the end";
    SaveWindowScreenshot(window_.GetHWND(), L"zelui_rich_edit_end");
    log_->HomeUp();
    EXPECT_EQ(log_->GetFirstVisibleLine(), 0);
    // The wheel over the view scrolls it, as the user does.
    POINT centre = {200, 100};
    ::ClientToScreen(window_.GetHWND(), &centre);
    // Five wheel notches downward (negative WHEEL_DELTA) are sent straight to the native window,
    // with the point in screen coordinates as WM_MOUSEWHEEL expects.
    for (int i = 0; i < 5; ++i)
        ::SendMessageW(log_->GetNativeWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                       MAKELPARAM(centre.x, centre.y));
    EXPECT_GT(log_->GetFirstVisibleLine(), 0);

    // Appending keeps what was there and shows the new end.
    log_->AppendText(L"最后一行");
    // The old text must survive unchanged, so everything past its old length is exactly the
    // appended string.
    EXPECT_EQ(std::wstring(log_->GetText().GetData()).substr(text.size()), L"最后一行");
    EXPECT_GT(log_->GetFirstVisibleLine(), kLines - 40);
    // Read-only: typing changes nothing.
    ::SendMessageW(log_->GetNativeWindow(), WM_CHAR, L'x', 1);
    // The 4 is the length of the appended string; the 'x' sent to the read-only view adds nothing.
    EXPECT_EQ(log_->GetText().GetLength(), static_cast<int>(text.size()) + 4);
}

TEST_F(RichEditTest, CtrlACtrlCCopiesTheWholeText)
{
    log_->SetText(lines_.c_str());
    const std::wstring expected = log_->GetText().GetData();
    EmptyClipboard();
    ::SetFocus(log_->GetNativeWindow());
    // The characters the keyboard makes of Ctrl+A and Ctrl+C.
    ::SendMessageW(log_->GetNativeWindow(), WM_CHAR, 0x01, 1);
    // Starting at -1 makes the checks fail if GetSel writes nothing.
    long start = -1, end = -1;
    log_->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The selection end counts UTF-16 units including the CRs, so it equals the length of the text
    // the view returned.
    EXPECT_EQ(end, static_cast<long>(expected.size()));
    ::SendMessageW(log_->GetNativeWindow(), WM_CHAR, 0x03, 1);
    EXPECT_EQ(ClipboardText(), expected);

    // The same through the keyboard itself.
    EmptyClipboard();
    // The selection is collapsed so the keyboard pass has to select everything again by itself.
    log_->SetSel(0, 0);
    ::SetForegroundWindow(window_.GetHWND());
    ::SetFocus(log_->GetNativeWindow());
    PumpMessagesFor(50);
    // Ctrl goes down, A and C are each pressed and released, then Ctrl comes up. SendInput feeds
    // the foreground window's focus, hence the SetForegroundWindow and SetFocus calls above.
    const WORD sequence[6][2] = {{VK_CONTROL, 0},        {'A', 0},
                                 {'A', KEYEVENTF_KEYUP}, {'C', 0},
                                 {'C', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}};
    INPUT keys[6] = {};
    for (int i = 0; i < 6; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i][0];
        keys[i].ki.dwFlags = sequence[i][1];
    }
    ::SendInput(6, keys, sizeof(INPUT));
    PumpMessagesFor(300);
    // Checking focus first separates keystrokes that went elsewhere from a copy that failed.
    ASSERT_EQ(::GetFocus(), log_->GetNativeWindow());
    EXPECT_EQ(ClipboardText(), expected);
}

TEST_F(RichEditTest, ReturnIsReportedWhenTheViewDoesNotTakeIt)
{
    CRichEditUI* note = static_cast<CRichEditUI*>(window_.Find(L"note")->GetInterface(L"RichEdit"));
    ASSERT_NE(note->GetNativeWindow(), nullptr);
    ::SendMessageW(note->GetNativeWindow(), WM_CHAR, L'a', 1);
    ::SendMessageW(note->GetNativeWindow(), WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(note->GetNativeWindow(), WM_CHAR, VK_RETURN, 1);
    // Return is sent both as a key-down and as a character; the window must record one "return"
    // notification and the text must stay "a".
    EXPECT_EQ(window_.Count(L"return"), 1);
    EXPECT_STREQ(note->GetText(), L"a");

    // Hidden with its control, shown again with it.
    note->SetVisible(false);
    // Hiding takes effect at once, while showing is checked only after messages are pumped.
    EXPECT_FALSE(::IsWindowVisible(note->GetNativeWindow()));
    note->SetVisible(true);
    PumpMessagesFor(150);
    EXPECT_TRUE(::IsWindowVisible(note->GetNativeWindow()));
}

} // namespace
