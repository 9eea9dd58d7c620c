// CPaintManagerUI: turning the window's messages into control events, painting, pre-translation of the
// message loop's messages, and the message loop itself.
#include "paint_manager.h"

#include "control_ui.h"
#include "timer_info.h"
#include "ui_thread_call.h"

#include <commctrl.h>
#include <windowsx.h>

namespace ZelUI {

namespace {

// Added to a message id when it is reflected back to the native child that sent it, so the child
// can tell it from its own messages: WM_COMMAND (0x0111) arrives as 0x2111.
const UINT kReflectOffset = 0x2000;
// Hover delay in milliseconds for TrackMouseEvent when there is no tooltip window; otherwise the
// tooltip's initial delay is used.
const DWORD kDefaultHoverTime = 400;

// The signed macros keep negative coordinates, such as the (-1,-1) sent on mouse leave, which
// LOWORD would turn into 65535.
POINT PointFromLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    if (m_hWndPaint == NULL) return false;
    // Notifications queued while handling the previous message reach the notifiers before this
    // message is processed.
    DeliverAsyncNotifications();

    // Checked before the filters, so no filter can swallow queued UI-thread calls.
    if (uMsg == GetUiThreadCallMessage()) {
        RunUiThreadCalls(m_hWndPaint);
        lRes = 1;
        return true;
    }

    // A filter that handles the message returns at once, which also skips the async delivery at
    // the end of this method.
    for (int i = 0; i < m_aMessageFilters.GetSize(); ++i) {
        bool handled = false;
        LRESULT result =
            static_cast<IMessageFilterUI*>(m_aMessageFilters[i])->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = result;
            return true;
        }
    }

    bool handled = false;
    switch (uMsg) {
    case WM_ZELUI_DELAYED_CLEANUP:
        DeleteDelayedCleanup();
        handled = true;
        break;
    case WM_DESTROY:
        // Queued calls for this window are dropped so none runs after destruction; not marked
        // handled, so default processing continues.
        DiscardUiThreadCalls(m_hWndPaint);
        break;
    case WM_CLOSE: {
        // Ends hover and pressed state and clears the focus before the window goes, then hands
        // keyboard focus back to the owner window; the window still closes by default processing.
        RaiseEvent(m_pEventHover, UIEVENT_MOUSELEAVE);
        RaiseEvent(m_pEventClick, UIEVENT_BUTTONUP);
        SetFocus(NULL);
        HWND owner = ::GetWindow(m_hWndPaint, GW_OWNER);
        if (owner != NULL) ::SetFocus(owner);
        break;
    }
    case WM_ERASEBKGND:
        // Claims the erase is done so the system does not fill the background before PaintWindow
        // draws.
        lRes = 1;
        handled = true;
        break;
    case WM_PAINT:
        PaintWindow();
        handled = true;
        break;
    // Paints the tree into the caller's DC. With PRF_CHILDREN each visible native child prints
    // itself with the origin shifted to its place in the client area: a child at (40,10) prints
    // with the window origin at (-40,-10).
    case WM_PRINTCLIENT: {
        if (m_pRoot == NULL) break;
        RECT client;
        ::GetClientRect(m_hWndPaint, &client);
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int saved = ::SaveDC(dc);
        m_pRoot->DoPaint(dc, client);
        if ((lParam & PRF_CHILDREN) != 0) {
            for (HWND child = ::GetWindow(m_hWndPaint, GW_CHILD); child != NULL;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (!::IsWindowVisible(child)) continue;
                RECT rc;
                ::GetWindowRect(child, &rc);
                ::MapWindowPoints(NULL, m_hWndPaint, reinterpret_cast<LPPOINT>(&rc), 2);
                POINT old;
                ::SetWindowOrgEx(dc, -rc.left, -rc.top, &old);
                ::SendMessage(child, WM_PRINT, wParam, lParam | PRF_NONCLIENT);
                ::SetWindowOrgEx(dc, old.x, old.y, NULL);
            }
        }
        ::RestoreDC(dc, saved);
        handled = true;
        break;
    }
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (m_szMinWindow.cx > 0) info->ptMinTrackSize.x = m_szMinWindow.cx;
        if (m_szMinWindow.cy > 0) info->ptMinTrackSize.y = m_szMinWindow.cy;
        if (m_szMaxWindow.cx > 0) info->ptMaxTrackSize.x = m_szMaxWindow.cx;
        if (m_szMaxWindow.cy > 0) info->ptMaxTrackSize.y = m_szMaxWindow.cy;
        break;
    }
    case WM_SIZE:
        // Marks the tree and manager for layout and drops the offscreen buffer so the next paint
        // uses the new size; left unhandled for default processing.
        RaiseEvent(m_pFocus, UIEVENT_WINDOWSIZE);
        if (m_pRoot != NULL) m_pRoot->NeedUpdate();
        m_bUpdateNeeded = true;
        DropOffscreenBuffers();
        break;
    case WM_TIMER:
        for (int i = 0; i < m_aTimers.GetSize(); ++i) {
            const TimerInfo* timer = static_cast<const TimerInfo*>(m_aTimers[i]);
            // Killed entries are skipped, so a timer stopped earlier raises nothing; only the
            // first matching entry fires. The message counts as handled even when none matches.
            if (timer->hWnd == m_hWndPaint && timer->uWinTimer == wParam && !timer->bKilled) {
                RaiseEvent(timer->pSender, UIEVENT_TIMER, timer->nLocalID, lParam);
                break;
            }
        }
        handled = true;
        break;
    case WM_MOUSEHOVER: {
        // The tracking request is one-shot, so it is marked unarmed here and re-armed by the next
        // move. The hover event goes to the current hover control, while the tooltip is for the
        // control at the point.
        m_bMouseTracking = false;
        const POINT pt = PointFromLParam(lParam);
        CControlUI* hover = FindControl(pt);
        if (hover == NULL) break;
        RaiseEvent(m_pEventHover, UIEVENT_MOUSEHOVER, wParam, lParam);
        ShowTooltip(hover);
        handled = true;
        break;
    }
    case WM_MOUSELEAVE:
        HideTooltip();
        // If tracking was still armed, a move to (-1,-1), outside the client area, is sent so the
        // move handling ends the hover state.
        if (m_bMouseTracking) ::SendMessage(m_hWndPaint, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
        m_bMouseTracking = false;
        break;
    case WM_MOUSEMOVE: {
        if (!m_bMouseTracking) {
            TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWndPaint, kDefaultHoverTime};
            if (m_hwndTooltip != NULL)
                track.dwHoverTime = static_cast<DWORD>(::SendMessage(m_hwndTooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
            ::TrackMouseEvent(&track);
            m_bMouseTracking = true;
        }
        const POINT pt = PointFromLParam(lParam);
        m_ptLastMousePos = pt;
        CControlUI* hover = FindControl(pt);
        // A control under the point that belongs to another manager is left to that manager.
        if (hover != NULL && hover->GetManager() != this) break;
        if (hover != m_pEventHover && m_pEventHover != NULL) {
            RaiseEvent(m_pEventHover, UIEVENT_MOUSELEAVE, wParam, lParam);
            m_pEventHover = NULL;
            HideTooltip();
        }
        if (hover != m_pEventHover && hover != NULL) {
            RaiseEvent(hover, UIEVENT_MOUSEENTER, wParam, lParam);
            m_pEventHover = hover;
        }
        // While a button is held the pressed control gets the moves, which lets it track a drag
        // beyond its bounds.
        RaiseEvent(m_pEventClick != NULL ? m_pEventClick : hover, UIEVENT_MOUSEMOVE, wParam, lParam);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        ::SetFocus(m_hWndPaint);
        SetKeyboardCues(false);
        const POINT pt = PointFromLParam(lParam);
        m_ptLastMousePos = pt;
        CControlUI* control = FindControl(pt);
        if (control == NULL || control->GetManager() != this) break;
        m_pEventClick = control;
        control->SetFocus();
        SetCapture();
        const int type = uMsg == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN
                                                : (uMsg == WM_RBUTTONDOWN ? UIEVENT_RBUTTONDOWN : UIEVENT_DBLCLICK);
        RaiseEvent(control, type, wParam, lParam);
        break;
    }
    case WM_LBUTTONUP: {
        m_ptLastMousePos = PointFromLParam(lParam);
        if (m_pEventClick == NULL) break;
        ReleaseCapture();
        CControlUI* control = m_pEventClick;
        m_pEventClick = NULL;
        RaiseEvent(control, UIEVENT_BUTTONUP, wParam, lParam);
        break;
    }
    // A right press ends here rather than on a button-up: capture is released and the pressed
    // control gets the event with itself as wParam.
    case WM_CONTEXTMENU: {
        if (m_pEventClick == NULL) break;
        ReleaseCapture();
        CControlUI* control = m_pEventClick;
        m_pEventClick = NULL;
        RaiseEvent(control, UIEVENT_CONTEXTMENU, reinterpret_cast<WPARAM>(control), lParam);
        break;
    }
    case WM_MOUSEWHEEL: {
        // Wheel coordinates are in screen space and are converted first. A negative delta, wheel
        // turned toward the user, scrolls down by a line; the synthetic move then updates hover
        // for whatever is under the cursor after scrolling.
        POINT pt = PointFromLParam(lParam);
        ::ScreenToClient(m_hWndPaint, &pt);
        m_ptLastMousePos = pt;
        CControlUI* control = FindControl(pt);
        if (control == NULL || control->GetManager() != this) break;
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        RaiseEvent(control, UIEVENT_SCROLLWHEEL, delta < 0 ? SB_LINEDOWN : SB_LINEUP, lParam);
        ::SendMessage(m_hWndPaint, WM_MOUSEMOVE, 0, MAKELPARAM(m_ptLastMousePos.x, m_ptLastMousePos.y));
        handled = true;
        break;
    }
    case WM_KEYDOWN:
        if (m_pFocus == NULL) break;
        m_pEventKey = m_pFocus;
        RaiseEvent(m_pFocus, UIEVENT_KEYDOWN, wParam, lParam, static_cast<TCHAR>(wParam));
        break;
    case WM_KEYUP:
        if (m_pEventKey == NULL) break;
        RaiseEvent(m_pEventKey, UIEVENT_KEYUP, wParam, lParam, static_cast<TCHAR>(wParam));
        m_pEventKey = NULL;
        break;
    case WM_CHAR:
        RaiseEvent(m_pFocus, UIEVENT_CHAR, wParam, lParam, static_cast<TCHAR>(wParam));
        break;
    case WM_SETCURSOR: {
        // Only the client area is handled here; controls without UIFLAG_SETCURSOR leave the cursor
        // to default processing.
        if (LOWORD(lParam) != HTCLIENT) break;
        if (m_bMouseCapture) {
            handled = true;
            lRes = TRUE;
            break;
        }
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWndPaint, &pt);
        CControlUI* control = FindControl(pt);
        if (control == NULL || (control->GetControlFlags() & UIFLAG_SETCURSOR) == 0) break;
        RaiseEvent(control, UIEVENT_SETCURSOR, wParam, lParam);
        handled = true;
        lRes = TRUE;
        break;
    }
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == NULL || header->hwndFrom == NULL) break;
        // Reflects the notification to the sending child with the offset and returns its answer as
        // the result.
        lRes = ::SendMessage(header->hwndFrom, uMsg + kReflectOffset, wParam, lParam);
        handled = true;
        break;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (lParam == 0) break;
        lRes = ::SendMessage(reinterpret_cast<HWND>(lParam), uMsg + kReflectOffset, wParam, lParam);
        handled = true;
        break;
    default:
        break;
    }

    // Notifications queued while handling this message are delivered before returning.
    DeliverAsyncNotifications();
    return handled;
}

void CPaintManagerUI::PaintWindow()
{
    PAINTSTRUCT ps;
    RECT update;
    // Nothing to do without an update region. With no tree, BeginPaint and EndPaint still validate
    // the region so WM_PAINT is not sent again.
    if (!::GetUpdateRect(m_hWndPaint, &update, FALSE)) return;
    if (m_pRoot == NULL) {
        ::BeginPaint(m_hWndPaint, &ps);
        ::EndPaint(m_hWndPaint, &ps);
        return;
    }
    // Layout runs before painting: a full SetPos from the root when the root needs it, otherwise
    // only the controls that do. Layout can move anything, so afterwards the whole client area is
    // invalidated and the update rectangle reread.
    if (m_bUpdateNeeded) {
        m_bUpdateNeeded = false;
        RECT client;
        ::GetClientRect(m_hWndPaint, &client);
        if (!::IsRectEmpty(&client)) {
            if (m_pRoot->IsUpdateNeeded()) {
                m_pRoot->SetPos(client, false);
                DropOffscreenBuffers();
            } else {
                // The loop ends only when SetPos clears the control's need for layout, since each
                // pass asks for the first visible control still needing it.
                while (CControlUI* control =
                           m_pRoot->FindControl(__FindControlFromUpdate, NULL, UIFIND_VISIBLE | UIFIND_ME_FIRST))
                    control->SetPos(control->GetPos(), false);
            }
            if (m_bFirstLayout) {
                // The tree has its first layout: the window may now look up positions and set up controls.
                m_bFirstLayout = false;
                SendNotify(m_pRoot, _T("windowinit"), 0, 0, false);
            }
        }
        ::InvalidateRect(m_hWndPaint, NULL, FALSE);
        ::GetUpdateRect(m_hWndPaint, &update, FALSE);
    }
    if (m_bFocusNeeded) SetNextTabControl();

    HDC dc = ::BeginPaint(m_hWndPaint, &ps);
    RECT client;
    ::GetClientRect(m_hWndPaint, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The buffer is made only for a non-empty client area; without it, painting goes straight to
    // the window DC.
    if (m_bOffscreenPaint && m_hbmpOffscreen == NULL && width > 0 && height > 0) {
        m_hDcOffscreen = ::CreateCompatibleDC(dc);
        m_hbmpOffscreen = ::CreateCompatibleBitmap(dc, width, height);
    }
    HDC target = m_hbmpOffscreen != NULL ? m_hDcOffscreen : dc;
    HGDIOBJ old = m_hbmpOffscreen != NULL ? ::SelectObject(m_hDcOffscreen, m_hbmpOffscreen) : NULL;
    // Clipping and any state the controls change are undone by RestoreDC, so the long-lived
    // offscreen DC starts clean at the next paint.
    const int saved = ::SaveDC(target);
    ::IntersectClipRect(target, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    if (m_bAlphaBackground) ::FillRect(target, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    m_pRoot->DoPaint(target, ps.rcPaint);
    for (int i = 0; i < m_aPostPaintControls.GetSize(); ++i)
        static_cast<CControlUI*>(m_aPostPaintControls[i])->DoPostPaint(target, ps.rcPaint);
    PaintFocusCue(target, ps.rcPaint);
    ::RestoreDC(target, saved);
    // The buffer uses client coordinates, so only the invalid rectangle is copied, at the same
    // position.
    if (target != dc) {
        ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                 ps.rcPaint.bottom - ps.rcPaint.top, m_hDcOffscreen, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        ::SelectObject(m_hDcOffscreen, old);
    }
    // Drawn on the window DC after the copy, so the red frame never ends up in the offscreen
    // buffer.
    if (m_bShowUpdateRect) {
        HBRUSH red = ::CreateSolidBrush(RGB(220, 0, 0));
        ::FrameRect(dc, &ps.rcPaint, red);
        ::DeleteObject(red);
    }
    ::EndPaint(m_hWndPaint, &ps);
}

void CPaintManagerUI::SetKeyboardCues(bool show)
{
    if (m_bKeyboardCues == show) return;
    m_bKeyboardCues = show;
    // The focused control is repainted so its cue appears or disappears.
    if (m_pFocus != NULL) m_pFocus->Invalidate();
}

void CPaintManagerUI::PaintFocusCue(HDC hDC, const RECT& rcPaint)
{
    // As Windows does: the rectangle shows once the keyboard is in use and goes at the next click.
    if (!m_bKeyboardCues || m_pFocus == NULL || !m_pFocus->IsVisible() || !m_pFocus->IsEnabled()) return;
    // Controls that draw their own focus look get no rectangle.
    if ((m_pFocus->GetControlFlags() & UIFLAG_TABSTOP) == 0 || m_pFocus->HasFocusLook()) return;
    RECT rc = m_pFocus->GetPos();
    ::InflateRect(&rc, -1, -1);
    RECT visible;
    // The rectangle is inset by one pixel and skipped when too small: a 4x20 control gives 2x18
    // and shows no cue.
    if (rc.right - rc.left < 3 || rc.bottom - rc.top < 3 || !::IntersectRect(&visible, &rc, &rcPaint)) return;
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetBkColor(hDC, RGB(255, 255, 255));
    ::DrawFocusRect(hDC, &rc);
}

void CPaintManagerUI::DropOffscreenBuffers()
{
    if (m_hDcOffscreen != NULL) ::DeleteDC(m_hDcOffscreen);
    if (m_hbmpOffscreen != NULL) ::DeleteObject(m_hbmpOffscreen);
    m_hDcOffscreen = NULL;
    m_hbmpOffscreen = NULL;
}

void CPaintManagerUI::ShowTooltip(CControlUI* pControl)
{
    const CUIString tip = pControl->GetToolTip();
    if (tip.IsEmpty()) return;
    // Static so the text outlives this call while the tooltip window reads it through the pointer;
    // every manager in the process shares it.
    static CUIString s_text; // the tooltip window reads the text while it shows it
    s_text = tip;
    m_ToolTip = TOOLINFO{};
    m_ToolTip.cbSize = sizeof(TOOLINFO);
    m_ToolTip.uFlags = TTF_IDISHWND;
    m_ToolTip.hwnd = m_hWndPaint;
    m_ToolTip.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    m_ToolTip.hinst = GetInstance();
    m_ToolTip.lpszText = const_cast<LPTSTR>(s_text.GetData());
    m_ToolTip.rect = pControl->GetPos();
    // The tooltip window and its single tool are created on first use; later calls only update the
    // tool's text, rectangle and width.
    if (m_hwndTooltip == NULL) {
        m_hwndTooltip =
            ::CreateWindowEx(0, TOOLTIPS_CLASS, NULL, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint, NULL, GetInstance(), NULL);
        ::SendMessage(m_hwndTooltip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
    }
    ::SendMessage(m_hwndTooltip, TTM_SETMAXTIPWIDTH, 0, pControl->GetToolTipWidth());
    ::SendMessage(m_hwndTooltip, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
    ::SendMessage(m_hwndTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_ToolTip));
}

void CPaintManagerUI::HideTooltip()
{
    if (m_hwndTooltip != NULL)
        ::SendMessage(m_hwndTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_ToolTip));
}

// Called from TranslateMessage before dispatch; true means the message is not dispatched.
bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    for (int i = 0; i < m_aPreMessageFilters.GetSize(); ++i) {
        bool handled = false;
        LRESULT result =
            static_cast<IMessageFilterUI*>(m_aPreMessageFilters[i])->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = result;
            return true;
        }
    }
    switch (uMsg) {
    case WM_KEYDOWN:
        // Any key press turns the focus cue on. The high bit of GetKeyState is set while Shift is
        // down, so a non-negative value means Tab without Shift and the focus moves forward.
        SetKeyboardCues(true);
        if (wParam != VK_TAB) break;
        // A visible, enabled rich edit that wants Tab keeps it.
        if (m_pFocus != NULL && m_pFocus->IsVisible() && m_pFocus->IsEnabled() &&
            m_pFocus->GetInterface(_T("RichEdit")) != NULL && (m_pFocus->GetControlFlags() & UIFLAG_TABSTOP) == 0)
            break;
        SetNextTabControl(::GetKeyState(VK_SHIFT) >= 0);
        return true;
    case WM_SYSCHAR: {
        if (m_pRoot == NULL) break;
        // CharUpperW takes a value whose high word is zero as a single character and returns it in
        // upper case, so Alt+a and Alt+A find the same shortcut control, which is then focused and
        // activated.
        TCHAR wanted = static_cast<TCHAR>(
            reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(wParam & 0xFFFF)))));
        CControlUI* control = m_pRoot->FindControl(__FindControlFromShortcut, &wanted,
                                                   UIFIND_ENABLED | UIFIND_ME_FIRST | UIFIND_TOP_FIRST);
        if (control == NULL) break;
        control->SetFocus();
        control->Activate();
        return true;
    }
    case WM_SYSKEYDOWN:
        // The system key is passed to the focused control but not consumed.
        RaiseEvent(m_pFocus, UIEVENT_SYSKEY, wParam, lParam, static_cast<TCHAR>(wParam));
        break;
    default:
        break;
    }
    return false;
}

bool CPaintManagerUI::TranslateMessage(const LPMSG pMsg)
{
    // A child window matches the manager whose window is its ancestor; a top-level window must be
    // the manager's window itself.
    const bool child = (::GetWindowLong(pMsg->hwnd, GWL_STYLE) & WS_CHILD) != 0;
    for (int i = 0; i < GetManagerCount(); ++i) {
        CPaintManagerUI* manager = GetManager(i);
        const HWND window = manager->GetPaintWindow();
        const bool mine = child ? ::IsChild(window, pMsg->hwnd) != FALSE : window == pMsg->hwnd;
        if (!mine) continue;
        if (manager->TranslateAccelerator(pMsg)) return true;
        LRESULT result = 0;
        return manager->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, result);
    }
    return false;
}

void CPaintManagerUI::MessageLoop()
{
    MSG msg = {};
    // GetMessage returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (::GetMessage(&msg, NULL, 0, 0) > 0) {
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

} // namespace ZelUI
