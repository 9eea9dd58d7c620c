/*
 * Binds one Win32 window to a CWindowWnd object and routes its messages to the virtual
 * HandleMessage. Create registers a plain class served by __WndProc, or, when GetSuperClassName
 * names one, a superclass served by __ControlProc. Either procedure picks the object from
 * lpCreateParams at WM_NCCREATE and stores it on the window. Subclass instead attaches the object
 * to an existing window. Messages the object does not handle go to m_OldWndProc. At WM_NCDESTROY
 * the link is cut and OnFinalMessage is called last.
 */
#include "window_wnd.h"

#include "paint_manager.h"

namespace ZelUI {

// Until a superclass or subclass replaces it, unhandled messages go to DefWindowProc.
CWindowWnd::CWindowWnd() : m_hWnd(NULL), m_OldWndProc(::DefWindowProc), m_bSubclassed(false) {}

CWindowWnd::~CWindowWnd() = default;

LPCTSTR CWindowWnd::GetSuperClassName() const { return NULL; }
UINT CWindowWnd::GetClassStyle() const { return 0; }

bool CWindowWnd::RegisterWindowClass()
{
    WNDCLASS wc = {};
    wc.style = GetClassStyle();
    wc.lpfnWndProc = CWindowWnd::__WndProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    // A class that is already registered counts as success, so many windows share one class name.
    return ::RegisterClass(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindowWnd::RegisterSuperclass()
{
    // A superclass: the system class's behaviour under our own class name, with our procedure in front.
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof(WNDCLASSEX);
    // The system class is looked up first (NULL instance), then a class registered by this module.
    if (!::GetClassInfoEx(NULL, GetSuperClassName(), &wc) &&
        !::GetClassInfoEx(CPaintManagerUI::GetInstance(), GetSuperClassName(), &wc))
        return false;
    // Saved before the procedure is replaced, so HandleMessage can forward to the base class's own
    // procedure.
    m_OldWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = CWindowWnd::__ControlProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    return ::RegisterClassEx(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc, HMENU hMenu)
{
    return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  hMenu);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy,
                        HMENU hMenu)
{
    // GetSuperClassName decides which registration runs. A failed registration returns NULL
    // without creating a window.
    if (GetSuperClassName() != NULL && !RegisterSuperclass()) return NULL;
    if (GetSuperClassName() == NULL && !RegisterWindowClass()) return NULL;
    // this travels as lpCreateParams and is picked up at WM_NCCREATE, so m_hWnd is already set
    // while creation messages arrive; a failed creation leaves NULL.
    m_hWnd = ::CreateWindowEx(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy, hwndParent, hMenu,
                              CPaintManagerUI::GetInstance(), this);
    return m_hWnd;
}

HWND CWindowWnd::CreateUIWindow(HWND hwndParent, LPCTSTR pstrWindowName, DWORD dwStyle, DWORD dwExStyle)
{
    // Creates at 0,0 with zero size, leaving position and size to later calls.
    return Create(hwndParent, pstrWindowName, dwStyle, dwExStyle, 0, 0, 0, 0, NULL);
}

HWND CWindowWnd::Subclass(HWND hWnd)
{
    // SetWindowLongPtr returns the previous procedure, or 0 on failure, in which case NULL is
    // returned and nothing else is recorded.
    m_OldWndProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(__WndProc)));
    if (m_OldWndProc == NULL) return NULL;
    m_bSubclassed = true;
    m_hWnd = hWnd;
    ::SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return m_hWnd;
}

void CWindowWnd::Unsubclass()
{
    // Does nothing for windows made by Create or already restored. Restoring sends later
    // forwarding back to DefWindowProc.
    if (!::IsWindow(m_hWnd) || !m_bSubclassed) return;
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_OldWndProc));
    m_OldWndProc = ::DefWindowProc;
    m_bSubclassed = false;
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus)
{
    if (!::IsWindow(m_hWnd)) return;
    ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

// Runs its own loop until the window is destroyed or WM_QUIT arrives, with the owner disabled
// meanwhile. The result is the wParam of this window's last posted WM_CLOSE, e.g. Close(1) gives
// 1. A sent WM_CLOSE never passes this loop, so the result stays 0.
UINT CWindowWnd::ShowModal()
{
    if (!::IsWindow(m_hWnd)) return 0;
    UINT result = 0;
    HWND window = m_hWnd;
    HWND owner = ::GetWindow(window, GW_OWNER);
    ::ShowWindow(window, SW_SHOWNORMAL);
    if (owner != NULL) ::EnableWindow(owner, FALSE);
    MSG msg = {};
    while (::IsWindow(window) && ::GetMessage(&msg, NULL, 0, 0)) {
        // The owner is enabled again before the close is dispatched, so it can take activation
        // back when this window goes.
        if (msg.message == WM_CLOSE && msg.hwnd == window) {
            result = static_cast<UINT>(msg.wParam);
            if (owner != NULL) {
                ::EnableWindow(owner, TRUE);
                ::SetFocus(owner);
            }
        }
        // The paint manager's translation gets the first look; only messages it does not take go
        // to the standard translate and dispatch.
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (msg.message == WM_QUIT) break;
    }
    // The owner must come back even when the window went without a WM_CLOSE of its own.
    if (owner != NULL && !::IsWindowEnabled(owner)) ::EnableWindow(owner, TRUE);
    // A WM_QUIT consumed here is posted again with its exit code so the outer loop ends too.
    if (msg.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(msg.wParam));
    return result;
}

void CWindowWnd::Close(UINT nRet)
{
    if (!::IsWindow(m_hWnd)) return;
    // Posted, not sent, so the close happens after the current handler returns; nRet becomes
    // WM_CLOSE's wParam.
    PostMessage(WM_CLOSE, static_cast<WPARAM>(nRet), 0L);
}

void CWindowWnd::CenterWindow()
{
    if (!::IsWindow(m_hWnd)) return;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(MONITORINFO);
    ::GetMonitorInfo(::MonitorFromWindow(owner != NULL ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT center = work;
    // Centres over the owner's rectangle, or else over the work area of the nearest monitor. For
    // example, a 400x300 window over a 1920x1040 work area at 0,0 gets x 760 and y 370.
    if (owner != NULL) ::GetWindowRect(owner, &center);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = (center.left + center.right) / 2 - width / 2;
    int y = (center.top + center.bottom) / 2 - height / 2;
    // Clamp into the work area; the left and top edges win for a window larger than it.
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    ::SetWindowPos(m_hWnd, NULL, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT nRes)
{
    HINSTANCE module = CPaintManagerUI::GetResourceDll();
    // Loads the icon at the system's large and small icon sizes from the resource module; each
    // size is sent only if it loaded.
    HICON big = static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                               ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    HICON small =
        static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                       ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (big != NULL) ::SendMessage(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small != NULL) ::SendMessage(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, uMsg, wParam, lParam);
}
LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::ResizeClient(int cx, int cy)
{
    RECT rc = {};
    // Takes a client size, where -1 keeps that dimension. It converts the size to a window size
    // using the current style, menu and extended style, and keeps the position.
    if (!::GetClientRect(m_hWnd, &rc)) return;
    if (cx != -1) rc.right = cx;
    if (cy != -1) rc.bottom = cy;
    ::AdjustWindowRectEx(&rc, ::GetWindowLong(m_hWnd, GWL_STYLE), ::GetMenu(m_hWnd) != NULL,
                         ::GetWindowLong(m_hWnd, GWL_EXSTYLE));
    ::SetWindowPos(m_hWnd, NULL, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProc(m_OldWndProc, m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND hWnd) {}

// Messages before WM_NCCREATE find no object in the user data and go to DefWindowProc.
LRESULT CALLBACK CWindowWnd::__WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* window = NULL;
    if (uMsg == WM_NCCREATE) {
        LPCREATESTRUCT create = reinterpret_cast<LPCREATESTRUCT>(lParam);
        window = static_cast<CWindowWnd*>(create->lpCreateParams);
        window->m_hWnd = hWnd;
        ::SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    } else {
        window = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
        if (uMsg == WM_NCDESTROY && window != NULL) {
            // The saved procedure runs first, then the link is cleared and m_hWnd reset, so
            // OnFinalMessage is the last call the window makes on the object.
            const LRESULT result = ::CallWindowProc(window->m_OldWndProc, hWnd, uMsg, wParam, lParam);
            ::SetWindowLongPtr(window->m_hWnd, GWLP_USERDATA, 0L);
            if (window->m_bSubclassed) window->Unsubclass();
            window->m_hWnd = NULL;
            window->OnFinalMessage(hWnd);
            return result;
        }
    }
    if (window != NULL) return window->HandleMessage(uMsg, wParam, lParam);
    return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::__ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Superclassed windows keep the object in a window property: the system class may use its user data.
    CWindowWnd* window = NULL;
    if (uMsg == WM_NCCREATE) {
        LPCREATESTRUCT create = reinterpret_cast<LPCREATESTRUCT>(lParam);
        window = static_cast<CWindowWnd*>(create->lpCreateParams);
        window->m_hWnd = hWnd;
        ::SetPropW(hWnd, L"ZelUIWndX", window);
    } else {
        window = static_cast<CWindowWnd*>(::GetPropW(hWnd, L"ZelUIWndX"));
        if (uMsg == WM_NCDESTROY && window != NULL) {
            const LRESULT result = ::CallWindowProc(window->m_OldWndProc, hWnd, uMsg, wParam, lParam);
            // Same teardown order as __WndProc, except that the property is removed instead of the
            // user data.
            if (window->m_bSubclassed) window->Unsubclass();
            ::RemovePropW(hWnd, L"ZelUIWndX");
            window->m_hWnd = NULL;
            window->OnFinalMessage(hWnd);
            return result;
        }
    }
    if (window != NULL) return window->HandleMessage(uMsg, wParam, lParam);
    return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

} // namespace ZelUI
