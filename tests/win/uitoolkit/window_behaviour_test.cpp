// The window base, paint manager and notification routing under Wine: default keys and modal results,
// button capture, map dispatch, timers, the caption area, asynchronous notifications and UI-thread calls.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

class WindowBehaviour : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

// Two labels and no buttons; the caption attribute marks the top 40 pixels of the window as the
// caption area.
const wchar_t kLabelsOnly[] = L"<Window size=\"300,160\" caption=\"0,0,0,40\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                              L"<Label name=\"a\" text=\"只有标签\" height=\"40\"/><Label name=\"b\" "
                              L"text=\"没有按钮\"/></VerticalLayout></Window>";

TEST_F(WindowBehaviour, EscapeClosesModalWithResultOneAndReturnDoesNothing)
{
    {
        SkinTestWindow window(L"", kLabelsOnly);
        ASSERT_TRUE(window.CreateAndShow());
        // Posted before ShowModal, so the modal loop handles it; Escape must end the loop with
        // result 1 and destroy the window.
        window.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(window.ShowModal(), 1u);
        EXPECT_TRUE(window.gone);
    }
    {
        SkinTestWindow window(L"", kLabelsOnly);
        ASSERT_TRUE(window.CreateAndShow());
        window.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        window.Close(7); // queued after Return: the window must still be there to receive it
        EXPECT_EQ(window.ShowModal(), 7u);
    }
}

TEST_F(WindowBehaviour, ShowModalDisablesTheOwnerAndCenterWindowStaysOnTheWorkArea)
{
    SkinTestWindow owner(L"", kLabelsOnly);
    ASSERT_TRUE(owner.CreateAndShow(100, 100));
    SkinTestWindow modal(L"", kLabelsOnly);
    // Created with the owner as parent but not shown, so CenterWindow can place it before
    // ShowModal runs.
    ASSERT_NE(modal.Create(owner.GetHWND(), L"模态", WS_POPUP, 0, 0, 0, 200, 100), nullptr);

    modal.CenterWindow();
    RECT o, m;
    ::GetWindowRect(owner.GetHWND(), &o);
    ::GetWindowRect(modal.GetHWND(), &m);
    // A tolerance of one pixel allows for integer halving when centres are computed from odd
    // sizes.
    EXPECT_NEAR((m.left + m.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((m.top + m.bottom) / 2, (o.top + o.bottom) / 2, 1);

    // Over an owner at the screen's corner, the window is pulled back into the work area.
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(owner.GetHWND(), NULL, work.right - 100, work.bottom - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The owner now sits 100 by 50 pixels inside the work area's bottom-right corner, so centring
    // on it would push the modal past the right and bottom edges; the checks confirm it was pulled
    // back in.
    modal.CenterWindow();
    ::GetWindowRect(modal.GetHWND(), &m);
    EXPECT_LE(m.right, work.right);
    EXPECT_LE(m.bottom, work.bottom);

    bool ownerEnabledDuringModal = true;
    // Runs inside the modal loop once it has started, so it sees the owner while it is disabled,
    // then ends the loop with result 2.
    PostToUiThread(modal.GetHWND(), [&] {
        ownerEnabledDuringModal = ::IsWindowEnabled(owner.GetHWND()) != FALSE;
        modal.Close(2);
    });
    EXPECT_EQ(modal.ShowModal(), 2u);
    EXPECT_FALSE(ownerEnabledDuringModal);
    // After ShowModal returns, the owner must be enabled again.
    EXPECT_TRUE(::IsWindowEnabled(owner.GetHWND()));
    ::DestroyWindow(owner.GetHWND());
}

TEST_F(WindowBehaviour, ClickOnlyWhenReleasedInsideAfterPressInside)
{
    SkinTestWindow window(L"zelui-test-skin\\", L"main.xml");
    ASSERT_TRUE(window.CreateAndShow());
    CControlUI* ok = window.Find(L"okbtn");
    ASSERT_NE(ok, nullptr);

    window.Mouse(WM_LBUTTONDOWN, ok);
    // With the button still pressed, the pointer moves 200 pixels below the button's centre and is
    // released there, outside the button.
    window.Mouse(WM_MOUSEMOVE, ok, 0, 200);
    window.Mouse(WM_LBUTTONUP, ok, 0, 200);
    EXPECT_EQ(window.Count(L"click"), 0);
    // Capture must be released even though the release happened outside the pressed button.
    EXPECT_FALSE(window.GetPaintManager().IsCaptured());

    window.Mouse(WM_LBUTTONDOWN, ok);
    window.Mouse(WM_LBUTTONUP, ok);
    EXPECT_EQ(window.Count(L"click"), 1);
    EXPECT_EQ(window.notifications.back(), L"click:okbtn");
    ::DestroyWindow(window.GetHWND());
}

// A window whose map has an entry for any control's click and one for okbtn's.
class MapWindow : public SkinTestWindow
{
public:
    MapWindow() : SkinTestWindow(L"zelui-test-skin\\", L"main.xml") {}
    std::vector<std::wstring> calls;
    // Records the sender's name, so a control with no entry of its own shows up as "any:name".
    void OnAnyClick(TNotifyUI& msg) { calls.push_back(L"any:" + std::wstring(msg.pSender->GetName())); }
    void OnOk(TNotifyUI& msg) { calls.push_back(L"ok"); }
    UI_DECLARE_MESSAGE_MAP()
};

// A click on okbtn matches both entries; the test expects only the named entry to run for okbtn,
// while "other" reaches the generic one.
UI_BEGIN_MESSAGE_MAP(MapWindow, WindowImplBase)
UI_ON_MSGTYPE(_T("click"), MapWindow::OnAnyClick)
UI_ON_CLICK_CTRNAME(_T("okbtn"), MapWindow::OnOk)
UI_END_MESSAGE_MAP()

const wchar_t kChoices[] =
    L"<Window size=\"300,200\"><VerticalLayout bkcolor=\"#FFFFFFFF\" childpadding=\"4\">"
    L"<Option name=\"a\" group=\"g\" text=\"甲\" height=\"30\" selected=\"true\"/>"
    L"<Option name=\"b\" group=\"g\" text=\"乙\" height=\"30\" shortcut=\"B\"/>"
    L"<CheckBox name=\"c\" text=\"丙\" height=\"30\"/><Label name=\"l\" height=\"30\"/></VerticalLayout></Window>";

// A press and a release at the control's centre.
void ClickOn(SkinTestWindow& window, LPCTSTR name)
{
    window.Mouse(WM_LBUTTONDOWN, window.Find(name));
    window.Mouse(WM_LBUTTONUP, window.Find(name));
}

TEST_F(WindowBehaviour, OptionGroupsCheckBoxesTabOrderAndAltShortcuts)
{
    SkinTestWindow window(L"", kChoices);
    ASSERT_TRUE(window.CreateAndShow());
    COptionUI* a = static_cast<COptionUI*>(window.Find(L"a"));
    COptionUI* b = static_cast<COptionUI*>(window.Find(L"b"));
    COptionUI* c = static_cast<COptionUI*>(window.Find(L"c"));
    window.notifications.clear();

    ClickOn(window, L"b");
    // The expected order: focus leaves a, reaches b, then b reports its click and its change of
    // selection; a is unselected without a notification.
    EXPECT_EQ(window.notifications,
              (std::vector<std::wstring>{L"killfocus:a", L"setfocus:b", L"click:b", L"selectchanged:b"}));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected()) << "the other option of the group is unselected, silently";
    window.notifications.clear();
    ClickOn(window, L"b");
    EXPECT_EQ(window.Count(L"selectchanged"), 0) << "selecting the selected option again changes nothing";

    ClickOn(window, L"c");
    ClickOn(window, L"c");
    EXPECT_EQ(window.Count(L"selectchanged"), 2) << "a check box toggles";
    EXPECT_FALSE(c->IsSelected());

    // Tab walks the controls that take it, in tree order, and wraps; Alt with a shortcut activates.
    CPaintManagerUI& manager = window.GetPaintManager();
    // Built by hand and passed to the static TranslateMessage, the step a message loop takes
    // before dispatch; the return value is true when the paint manager consumed the key.
    MSG tab = {};
    tab.hwnd = window.GetHWND();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    manager.SetFocus(a);
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&tab));
    EXPECT_EQ(manager.GetFocus(), b);
    // Two more presses from b, to c and then back to a, so the Tab cycle has three stops.
    CPaintManagerUI::TranslateMessage(&tab);
    CPaintManagerUI::TranslateMessage(&tab);
    EXPECT_EQ(manager.GetFocus(), a);

    // Selects a again, so the Alt shortcut has a change to make on b.
    ClickOn(window, L"a");
    window.notifications.clear();
    MSG alt = {};
    alt.hwnd = window.GetHWND();
    // WM_SYSCHAR with 'b' is Alt+B; b's shortcut is declared as "B", so the lowercase key must
    // still match.
    alt.message = WM_SYSCHAR;
    alt.wParam = L'b';
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&alt));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(window.Count(L"click"), 1);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(WindowBehaviour, NamedMapEntryWinsOverAnyControlEntry)
{
    MapWindow window;
    ASSERT_TRUE(window.CreateAndShow());
    for (LPCTSTR name : {L"okbtn", L"other"}) {
        window.Mouse(WM_LBUTTONDOWN, window.Find(name));
        window.Mouse(WM_LBUTTONUP, window.Find(name));
    }
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"ok", L"any:other"}));
    ::DestroyWindow(window.GetHWND());
}

TEST_F(WindowBehaviour, NativeTimerIdentifiersCycleThroughTwoHundredFiftyFiveValues)
{
    SkinTestWindow window(L"", kLabelsOnly);
    ASSERT_TRUE(window.CreateAndShow());
    CPaintManagerUI& manager = window.GetPaintManager();
    CControlUI* label = window.Find(L"a");
    std::vector<int> ids;
    // Sets 256 timers on one control, each with its own id and a one-minute interval, so none
    // fires during the loop.
    for (UINT i = 0; i < 256; ++i) {
        ASSERT_TRUE(manager.SetTimer(label, 1000 + i, 60000));
        ids.push_back(manager.GetNativeTimerId(label, 1000 + i));
    }
    // The first 255 native ids must be distinct and span 0 to 254, which makes them exactly the
    // values 0..254.
    std::vector<int> first(ids.begin(), ids.begin() + 255);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(std::unique(first.begin(), first.end()), first.end()) << "255 timers take 255 different identifiers";
    EXPECT_EQ(first.front(), 0);
    EXPECT_EQ(first.back(), 254);
    EXPECT_EQ(ids[255], ids[0]) << "the 256th new timer reuses the start of the cycle";

    EXPECT_FALSE(manager.SetTimer(label, 1000, 10)); // already running
    EXPECT_TRUE(manager.KillTimer(label, 1000));
    EXPECT_TRUE(manager.SetTimer(label, 1000, 10)); // revived with its old identifier
    EXPECT_EQ(manager.GetNativeTimerId(label, 1000), ids[0]);
    // Clears every timer, so the short timer below is the only one that can fire.
    manager.RemoveAllTimers();

    ASSERT_TRUE(manager.SetTimer(label, 77, 10));
    // Pumps in 20 ms slices for up to about two seconds and stops at the first timer notification.
    for (int i = 0; i < 100 && window.Count(L"timer") == 0; ++i) PumpMessagesFor(20);
    EXPECT_GE(window.Count(L"timer"), 1);
    manager.KillTimer(label);
    ::DestroyWindow(window.GetHWND());
}

// Sends a real hit test at a point 4 + dx pixels inside the control's left edge and halfway down,
// converted to screen coordinates as WM_NCHITTEST expects; for example, dx = -4 probes the very
// left edge.
LRESULT HitTest(HWND window, CControlUI* control, int dx = 0)
{
    const RECT& rc = control->GetPos();
    POINT pt = {rc.left + 4 + dx, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(window, &pt);
    return ::SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

// Presses the real (XTest) mouse on a control, moves it and releases; returns how far the window moved.
long DragBy(HWND hwnd, CControlUI* control, long dx, long dy)
{
    RECT before;
    ::GetWindowRect(hwnd, &before);
    const RECT& rc = control->GetPos();
    POINT grab = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwnd, &grab);
    ::SetCursorPos(grab.x, grab.y);
    PumpMessagesFor(100);
    // Press, two relative moves that add up exactly to dx,dy (an odd 61 would split into 30 and
    // 31), then release.
    INPUT input[4] = {};
    for (INPUT& i : input) i.type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE;
    input[1].mi.dx = dx / 2;
    input[1].mi.dy = dy / 2;
    input[2].mi.dwFlags = MOUSEEVENTF_MOVE;
    input[2].mi.dx = dx - dx / 2;
    input[2].mi.dy = dy - dy / 2;
    input[3].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // All at once: the move loop that the press starts runs inside the message pump until the release.
    ::SendInput(4, input, sizeof(INPUT));
    // Gives the system move loop time to finish and the window position time to settle.
    PumpMessagesFor(500);
    RECT after;
    ::GetWindowRect(hwnd, &after);
    // The sum of the horizontal and vertical shifts; zero means the window stayed put.
    return (after.left - before.left) + (after.top - before.top);
}

TEST_F(WindowBehaviour, CaptionDragsOnLabelsButNotOnButtons)
{
    SkinTestWindow window(L"zelui-test-skin\\", L"main.xml");
    ASSERT_TRUE(window.CreateAndShow());
    // With dx 10 the probe is 14 pixels inside each control.
    EXPECT_EQ(HitTest(window.GetHWND(), window.Find(L"title"), 10), HTCAPTION);
    EXPECT_EQ(HitTest(window.GetHWND(), window.Find(L"closebtn"), 10), HTCLIENT);
    EXPECT_EQ(HitTest(window.GetHWND(), window.Find(L"okbtn"), 10), HTCLIENT); // below the caption
    EXPECT_EQ(HitTest(window.GetHWND(), window.Find(L"root"), -4), HTLEFT);    // the size box

    // Real drags: on the label the system's move loop follows the pointer; on the button nothing moves
    // (and releasing outside it clicks nothing).
    EXPECT_NE(DragBy(window.GetHWND(), window.Find(L"title"), 60, 30), 0);
    SaveWindowScreenshot(window.GetHWND(), L"zelui_caption_dragged");
    // A drag that starts on closebtn must not move the window, and releasing 60,30 away must not
    // click it, so the window still exists afterwards.
    EXPECT_EQ(DragBy(window.GetHWND(), window.Find(L"closebtn"), 60, 30), 0);
    EXPECT_TRUE(::IsWindow(window.GetHWND()));
    EXPECT_EQ(window.Count(L"click"), 0);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(WindowBehaviour, AsynchronousNotificationsArriveLaterAndInOrder)
{
    SkinTestWindow window(L"", kLabelsOnly);
    ASSERT_TRUE(window.CreateAndShow());
    window.notifications.clear();
    CControlUI* label = window.Find(L"a");
    // The sender's own delegates see each notification before the window does.
    label->OnNotify += [&](void* param) {
        window.notifications.push_back(L"delegate:" + std::wstring(static_cast<TNotifyUI*>(param)->sType.GetData()));
        return true;
    };
    for (int i = 0; i < 5; ++i)
        window.GetPaintManager().SendNotify(label, (L"async" + std::to_wstring(i)).c_str(), i, 0, true);
    EXPECT_TRUE(window.notifications.empty()) << "queued, not delivered at once";
    PumpMessagesFor(100);
    // Each delegate entry comes before its window entry, and the five notifications arrive in the
    // order they were sent.
    EXPECT_EQ(
        window.notifications,
        (std::vector<std::wstring>{L"delegate:async0", L"async0:a", L"delegate:async1", L"async1:a", L"delegate:async2",
                                   L"async2:a", L"delegate:async3", L"async3:a", L"delegate:async4", L"async4:a"}));
    ::DestroyWindow(window.GetHWND());
}

TEST_F(WindowBehaviour, WorkerThreadsChangeControlsOnlyThroughTheUiThread)
{
    SkinTestWindow window(L"", kLabelsOnly);
    ASSERT_TRUE(window.CreateAndShow());
    const HWND hwnd = window.GetHWND();
    const DWORD uiThread = ::GetCurrentThreadId();
    // Written only by calls running on the UI thread; the main thread reads it after join.
    std::vector<DWORD> ranOn;
    std::atomic<bool> sentReturned{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            PostToUiThread(hwnd, [&, i] {
                ranOn.push_back(::GetCurrentThreadId());
                window.Find(L"b")->SetText((L"第" + std::to_wstring(i) + L"次").c_str());
            });
        // Blocks the worker until the UI thread has run the call; the main loop keeps pumping so
        // that it can run.
        sentReturned = SendToUiThread(hwnd, [&] { ranOn.push_back(::GetCurrentThreadId()); });
    });
    while (!sentReturned) PumpMessagesFor(20);
    worker.join();
    // Three posted calls and one sent call.
    ASSERT_EQ(ranOn.size(), 4u);
    for (DWORD id : ranOn) EXPECT_EQ(id, uiThread);
    EXPECT_STREQ(window.Find(L"b")->GetText(), L"第2次");
    ::DestroyWindow(hwnd);
    // Posting to a destroyed window must fail and must never run the call.
    EXPECT_FALSE(PostToUiThread(hwnd, [] { FAIL() << "ran after the window was gone"; }));
}

TEST_F(WindowBehaviour, CarrierMessagesFromOutsideRunNothingAndQueuedCallsKeepTheirOrder)
{
    SkinTestWindow window(L"", kLabelsOnly);
    ASSERT_TRUE(window.CreateAndShow());
    const HWND hwnd = window.GetHWND();
    // A registered message name yields the same id for every caller in the session, so this id
    // reaches the window's handler for that name.
    const UINT carrier = ::RegisterWindowMessageW(L"ZelUI.UiThreadCall");
    // Whatever another thread (or process) puts into the message's parameters is never called or freed.
    const struct
    {
        WPARAM wParam;
        LPARAM lParam;
    } forged[] = {{0, 0}, {0, 0x41414141}, {1, 0x10}, {0, -1}, {0xFFFFFFFF, reinterpret_cast<LPARAM>(&window)}};
    std::atomic<bool> forgedAll{false};
    std::thread outsider([&] {
        for (const auto& f : forged) {
            ::PostMessageW(hwnd, carrier, f.wParam, f.lParam);
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(hwnd, carrier, f.wParam, f.lParam, SMTO_NORMAL, 2000, &result);
        }
        forgedAll = true;
    });
    while (!forgedAll) PumpMessagesFor(20);
    outsider.join();
    // Lets the posted forgeries be processed before the check that the window survived.
    PumpMessagesFor(50);
    ASSERT_TRUE(::IsWindow(hwnd));

    // Own calls queued among forged wakes still run, each once and in order.
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            // Each real call is followed by a forged carrier message; only the five real calls
            // must run, each once and in the order posted.
            PostToUiThread(hwnd, [&order, i] { order.push_back(i); });
            ::PostMessageW(hwnd, carrier, 1, 0x1234);
        }
    });
    worker.join();
    PumpMessagesFor(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

    // The window still works: a call sent from a worker runs and reports so.
    std::atomic<bool> sent{false}, sentRan{false};
    std::thread sender([&] {
        // Returns whether the call ran; true here shows the carrier still works after the
        // forgeries.
        sentRan = SendToUiThread(hwnd, [&] { window.Find(L"b")->SetText(L"还在"); });
        sent = true;
    });
    while (!sent) PumpMessagesFor(20);
    sender.join();
    EXPECT_TRUE(sentRan);
    EXPECT_STREQ(window.Find(L"b")->GetText(), L"还在");
    ::DestroyWindow(hwnd);
}

} // namespace
