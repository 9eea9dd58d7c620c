/*
 * Gives every skinned window its default behaviour. HandleMessage routes each window message to
 * one overridable On handler. Whatever a handler leaves unhandled (bHandled FALSE) then goes to
 * HandleCustomMessage, then to the paint manager, then to the base window procedure. OnCreate
 * strips the caption, picks the skin source from GetResourceType, builds the control tree with
 * CDialogBuilder and attaches it to m_PaintManager before InitWindow runs. The non-client handlers
 * together make a borderless window: its resize edges come from the size box and its drag area is
 * the caption rect. Notifications reach the map below through Notify, and Enter/Escape reach
 * ResponseDefaultKeyEvent through the pre-message filter.
 */
#include "window_impl_base.h"

#include <map>
#include <vector>
#include <windowsx.h>

namespace ZelUI {

// Binds the four notification types to their virtual handlers. Derived windows change this
// behaviour by overriding those handlers; Notify passes each message through NotifyPump to this
// map.
UI_BEGIN_MESSAGE_MAP(WindowImplBase, CNotifyPump)
UI_ON_MSGTYPE(_T("click"), WindowImplBase::OnClick)
UI_ON_MSGTYPE(_T("selectchanged"), WindowImplBase::Onselectchanged)
UI_ON_MSGTYPE(_T("itemclick"), WindowImplBase::Onitemclick)
UI_ON_MSGTYPE(_T("itemselect"), WindowImplBase::Onitemselect)
UI_END_MESSAGE_MAP()

namespace {

// Compares the control's class name against each listed name without regard to case; hit testing
// uses it to keep interactive caption controls clickable.
bool IsClassOneOf(CControlUI* control, std::initializer_list<LPCTSTR> classes)
{
    for (LPCTSTR name : classes)
        if (::lstrcmpi(control->GetClass(), name) == 0) return true;
    return false;
}

// A "ZIPRES" resource copied once per identifier into memory that lives for the rest of the process:
// the resource zip keeps reading from it after the window is gone.
const std::vector<BYTE>* ZipResourceCopy(LPCTSTR id)
{
    // Keyed by identifier text so each resource is copied only once. std::map nodes never move, so
    // pointers already handed out stay valid as later entries are added.
    static std::map<std::wstring, std::vector<BYTE>> copies;
    // Integer identifiers are keyed as '#' plus their decimal value, e.g. MAKEINTRESOURCE(101)
    // becomes "#101"; string identifiers are keyed by their own text.
    const std::wstring key = IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(id)) : id;
    auto found = copies.find(key);
    // A repeat request returns the cached copy without touching the module's resources again.
    if (found != copies.end()) return &found->second;
    HINSTANCE module = CPaintManagerUI::GetResourceDll();
    HRSRC resource = ::FindResource(module, id, _T("ZIPRES"));
    // Nothing is cached when the resource is missing or empty, so a later call looks it up again.
    if (resource == NULL) return NULL;
    HGLOBAL loaded = ::LoadResource(module, resource);
    const DWORD size = ::SizeofResource(module, resource);
    if (loaded == NULL || size == 0) return NULL;
    const BYTE* data = static_cast<const BYTE*>(::LockResource(loaded));
    // Stores the copy in the map and returns the address of the stored vector, not of the
    // temporary.
    return &(copies[key] = std::vector<BYTE>(data, data + size));
}

// A decimal resource identifier given as text stands for the integer identifier.
LPCTSTR ResourceName(LPCTSTR text)
{
    // NULL, integer identifiers and empty text are returned as they are.
    if (text == NULL || IS_INTRESOURCE(text) || *text == 0) return text;
    // Only text made entirely of digits is converted, e.g. "101" becomes MAKEINTRESOURCE(101);
    // "10a" or "-5" stay names.
    for (LPCTSTR p = text; *p; ++p)
        if (*p < _T('0') || *p > _T('9')) return text;
    return MAKEINTRESOURCE(_ttoi(text));
}

} // namespace

// CS_DBLCLKS makes the system deliver double-click messages to this window's class.
UINT WindowImplBase::GetClassStyle() const { return CS_DBLCLKS; }
// Defaults: skins load from loose files, with no zip name and no resource identifier. Derived
// windows override these together with GetResourceType.
UILIB_RESOURCETYPE WindowImplBase::GetResourceType() const { return UILIB_FILE; }
CUIString WindowImplBase::GetZIPFileName() const { return CUIString(); }
LPCTSTR WindowImplBase::GetResourceID() const { return _T(""); }
// Returns NULL for every class name; derived windows override it to build their own control
// classes by name.
CControlUI* WindowImplBase::CreateControl(LPCTSTR pstrClass) { return NULL; }

void WindowImplBase::OnClick(TNotifyUI& msg)
{
    // A notification without a sender gets an empty name and falls through every branch.
    const CUIString name = msg.pSender != NULL ? msg.pSender->GetName() : CUIString();
    // closebtn posts WM_CLOSE with code 1 through Close. The other buttons send WM_SYSCOMMAND so
    // that the system itself minimises, maximises or restores the window.
    if (name == _T("closebtn"))
        Close(1);
    else if (name == _T("minbtn"))
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (name == _T("maxbtn"))
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    else if (name == _T("restorebtn"))
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

// A true return means the key was consumed and MessageHandler stops it. Enter is left to the
// controls; Escape closes with code 1, which ShowModal then returns.
bool WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam)
{
    if (wParam == VK_RETURN) return false;
    if (wParam == VK_ESCAPE) {
        Close(1);
        return true;
    }
    return false;
}

// Each handler from here to HandleCustomMessage clears bHandled, so HandleMessage passes these
// messages on down the chain. An override that leaves bHandled TRUE ends processing with its own
// return value.
LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}
// Reached for every message whose specific handler did not mark it handled, including messages the
// switch does not list.
LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

// Applies the same caption-free mask that OnCreate puts on the real style.
LONG WindowImplBase::GetStyle() { return ::GetWindowLong(m_hWnd, GWL_STYLE) & ~WS_CAPTION; }

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // While minimised, the message goes on down the chain to the default processing.
    if (::IsIconic(m_hWnd)) {
        bHandled = FALSE;
        return 0;
    }
    // Not passing the message on keeps the system from drawing its own active or inactive frame.
    // For deactivation (wParam 0), returning TRUE lets the change go ahead.
    return wParam == 0 ? TRUE : FALSE;
}

// Returning 0 without shrinking the rectangle makes the whole window client area. Only when
// maximised, and only when wParam says rgrc is valid, is the client cut to the work area's size
// while keeping its top-left corner. For example, rgrc[0] at 0,0 with a 1920x1040 work area ends
// at 1920,1040.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (::IsZoomed(m_hWnd) && wParam) {
        LPNCCALCSIZE_PARAMS params = reinterpret_cast<LPNCCALCSIZE_PARAMS>(lParam);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(MONITORINFO);
        ::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT& rc = params->rgrc[0];
        rc.right = rc.left + (monitor.rcWork.right - monitor.rcWork.left);
        rc.bottom = rc.top + (monitor.rcWork.bottom - monitor.rcWork.top);
    }
    return 0;
}

// Returns without default processing, so the system paints no frame outside the client area.
LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // The signed macros keep coordinates correct on monitors to the left of or above the primary
    // one.
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &pt);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Resize edges exist only when the window is not maximised. The size box gives the edge
    // thickness per side: box.left 4 makes x 0..3 the left edge. Corners are tested first, so the
    // top-left 4x4 square gives HTTOPLEFT.
    if (!::IsZoomed(m_hWnd)) {
        const RECT box = m_PaintManager.GetSizeBox();
        if (pt.y < client.top + box.top) {
            if (pt.x < client.left + box.left) return HTTOPLEFT;
            if (pt.x > client.right - box.right) return HTTOPRIGHT;
            return HTTOP;
        }
        if (pt.y > client.bottom - box.bottom) {
            if (pt.x < client.left + box.left) return HTBOTTOMLEFT;
            if (pt.x > client.right - box.right) return HTBOTTOMRIGHT;
            return HTBOTTOM;
        }
        if (pt.x < client.left + box.left) return HTLEFT;
        if (pt.x > client.right - box.right) return HTRIGHT;
    }
    // The caption's left and right values are insets from the client edges, while its top and
    // bottom are plain client coordinates.
    const RECT caption = m_PaintManager.GetCaptionRect();
    if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
        pt.y < caption.bottom) {
        // Buttons, options and text controls in the caption stay clickable; everything else drags the window.
        CControlUI* control = m_PaintManager.FindControl(pt);
        // A point over no control (NULL) stays HTCLIENT even inside the caption.
        if (control != NULL && !IsClassOneOf(control, {_T("ButtonUI"), _T("OptionUI"), _T("TextUI")})) return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    // The maximised position is relative to the monitor's own origin. For example, a 40-pixel
    // taskbar on the left gives ptMaxPosition.x 40, and the maximised size is the work area, so a
    // maximised window leaves the taskbar visible.
    MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(MONITORINFO);
    ::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    info->ptMaxPosition.x = work.left - monitor.rcMonitor.left;
    info->ptMaxPosition.y = work.top - monitor.rcMonitor.top;
    info->ptMaxSize.x = work.right - work.left;
    info->ptMaxSize.y = work.bottom - work.top;
    // The minimum drag size comes from the skin's minimum size in the paint manager.
    info->ptMinTrackSize.x = m_PaintManager.GetMinInfo().cx;
    info->ptMinTrackSize.y = m_PaintManager.GetMinInfo().cy;
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    const SIZE corner = m_PaintManager.GetRoundCorner();
    // Regions are skipped while minimised and when the skin sets no round corner.
    if (!::IsIconic(m_hWnd) && (corner.cx != 0 || corner.cy != 0)) {
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        ::OffsetRect(&rc, -rc.left, -rc.top);
        // The rectangle is moved to the origin because window regions use window coordinates. The
        // +1 is added because CreateRoundRectRgn leaves out the right and bottom edges.
        HRGN region = ::CreateRoundRectRgn(rc.left, rc.top, rc.right + 1, rc.bottom + 1, corner.cx, corner.cy);
        ::SetWindowRgn(m_hWnd, region, TRUE); // the window owns the region from here on
    }
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // SC_CLOSE (Alt+F4, system menu) becomes a WM_CLOSE sent at once, so OnClose overrides see it.
    if (wParam == SC_CLOSE) {
        SendMessage(WM_CLOSE);
        return 0;
    }
    // Other commands go straight to the base procedure and skip HandleCustomMessage and the paint
    // manager.
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // Removing WS_CAPTION and then applying SWP_FRAMECHANGED makes the system recompute the frame,
    // through OnNcCalcSize, under the new style.
    const LONG style = ::GetWindowLong(m_hWnd, GWL_STYLE) & ~WS_CAPTION;
    ::SetWindowLong(m_hWnd, GWL_STYLE, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::SetWindowPos(m_hWnd, NULL, client.left, client.top, client.right - client.left, client.bottom - client.top,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The paint manager is bound to the window before controls are built for it. The filter routes
    // key-downs to MessageHandler.
    m_PaintManager.Init(m_hWnd);
    m_PaintManager.AddPreMessageFilter(this);
    // The resource path is process-wide, so each window's creation resets it to the instance
    // folder plus its own skin folder.
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + GetSkinFolder());

    const UILIB_RESOURCETYPE type = GetResourceType();
    // UILIB_ZIP names a zip file. UILIB_ZIPRESOURCE hands over the process-lifetime copy, whose
    // bytes must outlive the window.
    if (type == UILIB_ZIP) {
        CPaintManagerUI::SetResourceZip(GetZIPFileName(), true);
    } else if (type == UILIB_ZIPRESOURCE) {
        const std::vector<BYTE>* zip = ZipResourceCopy(ResourceName(GetResourceID()));
        if (zip == NULL) return 0; // no skin: the window stays without controls
        CPaintManagerUI::SetResourceZip(const_cast<BYTE*>(zip->data()), static_cast<unsigned>(zip->size()));
    }

    CDialogBuilder builder;
    CControlUI* root = NULL;
    // UILIB_RESOURCE reads the skin file text as a decimal resource number of type "xml", e.g.
    // "101" loads resource 101. The other types pass the skin file as a name.
    if (type == UILIB_RESOURCE)
        root = builder.Create(STRINGorID(static_cast<UINT>(_ttoi(GetSkinFile()))), _T("xml"), this, &m_PaintManager);
    else
        root = builder.Create(STRINGorID(GetSkinFile().GetData()), NULL, this, &m_PaintManager);
    // A skin that fails to build shows an error box and ends the whole process with exit code 1.
    if (root == NULL) {
        ::MessageBox(NULL, _T("加载资源文件失败"), _T("ZelUI"), MB_OK | MB_ICONERROR);
        ::ExitProcess(1);
    }
    // The tree is attached and the notifier registered before InitWindow, so InitWindow works on
    // the finished tree.
    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    m_PaintManager.SetBackgroundTransparent(true);
    InitWindow();
    return 0;
}

// Every control notification goes through the message map declared at the top.
void WindowImplBase::Notify(TNotifyUI& msg) { NotifyPump(msg); }

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled)
{
    // As a pre-message filter, only Enter and Escape key-downs are offered to
    // ResponseDefaultKeyEvent; a true result marks them handled.
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        if (ResponseDefaultKeyEvent(wParam)) {
            bHandled = true;
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Starting TRUE makes a listed message final unless its handler clears the flag. Unlisted
    // messages start unhandled. For example, WM_SIZE goes through OnSize, which clears the flag,
    // then to HandleCustomMessage and the paint manager.
    BOOL handled = TRUE;
    switch (uMsg) {
    case WM_CREATE:
        result = OnCreate(uMsg, wParam, lParam, handled);
        break;
    case WM_CLOSE:
        result = OnClose(uMsg, wParam, lParam, handled);
        break;
    case WM_DESTROY:
        result = OnDestroy(uMsg, wParam, lParam, handled);
        break;
    case WM_NCACTIVATE:
        result = OnNcActivate(uMsg, wParam, lParam, handled);
        break;
    case WM_NCCALCSIZE:
        result = OnNcCalcSize(uMsg, wParam, lParam, handled);
        break;
    case WM_NCPAINT:
        result = OnNcPaint(uMsg, wParam, lParam, handled);
        break;
    case WM_NCHITTEST:
        result = OnNcHitTest(uMsg, wParam, lParam, handled);
        break;
    case WM_GETMINMAXINFO:
        result = OnGetMinMaxInfo(uMsg, wParam, lParam, handled);
        break;
    case WM_MOUSEWHEEL:
        result = OnMouseWheel(uMsg, wParam, lParam, handled);
        break;
    case WM_MOUSEHOVER:
        result = OnMouseHover(uMsg, wParam, lParam, handled);
        break;
    case WM_SIZE:
        result = OnSize(uMsg, wParam, lParam, handled);
        break;
    case WM_CHAR:
        result = OnChar(uMsg, wParam, lParam, handled);
        break;
    case WM_SYSCOMMAND:
        result = OnSysCommand(uMsg, wParam, lParam, handled);
        break;
    case WM_KEYDOWN:
        result = OnKeyDown(uMsg, wParam, lParam, handled);
        break;
    case WM_KILLFOCUS:
        result = OnKillFocus(uMsg, wParam, lParam, handled);
        break;
    case WM_SETFOCUS:
        result = OnSetFocus(uMsg, wParam, lParam, handled);
        break;
    case WM_LBUTTONUP:
        result = OnLButtonUp(uMsg, wParam, lParam, handled);
        break;
    case WM_LBUTTONDOWN:
        result = OnLButtonDown(uMsg, wParam, lParam, handled);
        break;
    case WM_MOUSEMOVE:
        result = OnMouseMove(uMsg, wParam, lParam, handled);
        break;
    default:
        handled = FALSE;
        break;
    }
    if (handled) return result;
    result = HandleCustomMessage(uMsg, wParam, lParam, handled);
    if (handled) return result;
    // The paint manager sees the message before the base procedure; a true return ends processing
    // with its result.
    if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

// Runs from the window procedure after WM_NCDESTROY. It unregisters this window from the paint
// manager and passes the control tree's root to ReapObjects.
void WindowImplBase::OnFinalMessage(HWND hWnd)
{
    m_PaintManager.RemovePreMessageFilter(this);
    m_PaintManager.RemoveNotifier(this);
    if (m_PaintManager.GetRoot() != NULL) m_PaintManager.ReapObjects(m_PaintManager.GetRoot());
}

} // namespace ZelUI
