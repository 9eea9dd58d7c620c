/*
 * Puts a system EDIT child over a control. Create builds the window style from NativeEditStyle,
 * stores the object in a window property and swaps in SubclassProc. SubclassProc finds the object
 * through that property and passes each message to HandleMessage before the original procedure.
 * The owner hears of text changes through the reflected EN_CHANGE (ignored while SetText runs), of
 * Return, and of focus loss after a message the window posts to itself. Destroy and WM_NCDESTROY
 * both clear m_hWnd, so the public methods do nothing once the window is gone, while the brush
 * lives until the object is destroyed.
 */
#include "native_edit_window.h"

namespace ZelUI {

namespace {

// Links the HWND to its object; SubclassProc reads it back.
const wchar_t kSelfProperty[] = L"ZelUI.NativeEdit";
// Posted to the window itself after it lost the focus; checked when the focus change has settled.
const UINT WM_ZELUI_FOCUS_SETTLED = WM_APP + 2;
// The paint manager reflects a child's notifications and colour requests back to it at this offset.
const UINT kReflectOffset = 0x2000;
const TCHAR kPasswordChar = _T('*');
const TCHAR kCtrlA = 0x01;
const TCHAR kCtrlC = 0x03;

// The alpha byte is dropped and the rest reordered for RGB: 0xFF102030 becomes RGB(0x10, 0x20,
// 0x30).
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Multi-line edits break lines only at CR LF; lone line feeds (as log files have) become CR LF.
std::wstring WithCrLf(LPCTSTR text)
{
    std::wstring out;
    for (LPCTSTR p = text; p != NULL && *p != 0; ++p) {
        // "a\nb" becomes "a\r\nb", "a\r\nb" stays as it is, and NULL gives an empty string.
        if (*p == L'\n' && (p == text || p[-1] != L'\r')) out += L'\r';
        out += *p;
    }
    return out;
}

} // namespace

CNativeEditWindow::CNativeEditWindow(INativeEditOwner* owner)
    : m_owner(owner), m_hWnd(NULL), m_originalProc(NULL), m_backBrush(NULL), m_textColor(0xFF000000),
      m_backColor(0xFFFFFFFF), m_multiline(false), m_wantReturn(false), m_settingText(false)
{}

CNativeEditWindow::~CNativeEditWindow()
{
    Destroy();
    if (m_backBrush != NULL) ::DeleteObject(m_backBrush);
}

bool CNativeEditWindow::Create(HWND parent, const RECT& rc, const NativeEditStyle& style, HFONT font, LPCTSTR text)
{
    // A second Create changes nothing and reports whether a window exists; a NULL parent fails.
    if (m_hWnd != NULL || parent == NULL) return m_hWnd != NULL;
    DWORD windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style.align;
    if (style.multiline) {
        windowStyle |= ES_MULTILINE | ES_NOHIDESEL;
        if (style.verticalScroll) windowStyle |= WS_VSCROLL | ES_AUTOVSCROLL;
        if (style.horizontalScroll) windowStyle |= WS_HSCROLL | ES_AUTOHSCROLL;
        if (style.wantReturn) windowStyle |= ES_WANTRETURN;
    } else {
        // ES_AUTOHSCROLL lets a single line scroll sideways instead of stopping at the edge.
        windowStyle |= ES_AUTOHSCROLL;
    }
    if (style.password) windowStyle |= ES_PASSWORD;
    if (style.readOnly) windowStyle |= ES_READONLY;
    if (style.numberOnly) windowStyle |= ES_NUMBER;
    // The flags are stored before the window exists because SetText below and HandleMessage read
    // them.
    m_multiline = style.multiline;
    m_wantReturn = style.wantReturn;
    m_hWnd = ::CreateWindowExW(0, L"EDIT", L"", windowStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                               parent, NULL, ::GetModuleHandle(NULL), NULL);
    if (m_hWnd == NULL) return false;
    ::SetPropW(m_hWnd, kSelfProperty, this);
    m_originalProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CNativeEditWindow::SubclassProc)));
    if (font != NULL) ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (style.password) ::SendMessage(m_hWnd, EM_SETPASSWORDCHAR, kPasswordChar, 0);
    // A maxChar of 0 passes 0 to EM_SETLIMITTEXT, which the system takes as its largest limit.
    SetMaxChar(style.maxChar);
    ::SendMessage(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    // SetText suppresses the change report for this first text.
    SetText(text);
    return true;
}

void CNativeEditWindow::Destroy()
{
    if (m_hWnd == NULL) return;
    HWND hwnd = m_hWnd;
    // Cleared first: the destruction's own focus messages must not reach the owner.
    m_hWnd = NULL;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_originalProc));
    ::RemovePropW(hwnd, kSelfProperty);
    // The focus is handed to the parent before the window goes, so it is not left on a destroyed
    // window.
    if (::GetFocus() == hwnd) ::SetFocus(::GetParent(hwnd));
    ::DestroyWindow(hwnd);
}

void CNativeEditWindow::Move(const RECT& rc)
{
    if (m_hWnd != NULL)
        ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNativeEditWindow::Show(bool show)
{
    // ShowWindow is called only when visibility changes, and SW_SHOWNA shows the window without
    // activating it.
    if (m_hWnd != NULL && (::IsWindowVisible(m_hWnd) != FALSE) != show)
        ::ShowWindow(m_hWnd, show ? SW_SHOWNA : SW_HIDE);
}

void CNativeEditWindow::SetColors(DWORD textColor, DWORD backColor)
{
    // With unchanged colours and an existing brush nothing happens; otherwise the old brush is
    // deleted before the new one replaces it.
    if (m_backBrush != NULL && backColor == m_backColor && textColor == m_textColor) return;
    m_textColor = textColor;
    m_backColor = backColor;
    if (m_backBrush != NULL) ::DeleteObject(m_backBrush);
    m_backBrush = ::CreateSolidBrush(ToColorRef(backColor));
    if (m_hWnd != NULL) ::InvalidateRect(m_hWnd, NULL, TRUE);
}

void CNativeEditWindow::SetMaxChar(UINT maxChar)
{
    if (m_hWnd != NULL) ::SendMessage(m_hWnd, EM_SETLIMITTEXT, maxChar, 0);
}

void CNativeEditWindow::SetText(LPCTSTR text)
{
    if (m_hWnd == NULL) return;
    m_settingText = true;
    if (m_multiline)
        ::SetWindowTextW(m_hWnd, WithCrLf(text).c_str());
    else
        ::SetWindowTextW(m_hWnd, text != NULL ? text : L"");
    m_settingText = false;
}

std::wstring CNativeEditWindow::GetText() const
{
    if (m_hWnd == NULL) return std::wstring();
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // The buffer has room for the terminator, and the result is trimmed to the characters actually
    // copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void CNativeEditWindow::SelectAll()
{
    if (m_hWnd != NULL) ::SendMessage(m_hWnd, EM_SETSEL, 0, -1);
}

void CNativeEditWindow::ScrollToEnd()
{
    if (m_hWnd == NULL) return;
    // The caret goes to the end, then EM_SCROLLCARET brings it into view.
    const int length = ::GetWindowTextLengthW(m_hWnd);
    ::SendMessage(m_hWnd, EM_SETSEL, length, length);
    ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

HBRUSH CNativeEditWindow::ColourDc(HDC dc)
{
    // The brush is created on the first colour request, from the constructor's colours when none
    // were set.
    if (m_backBrush == NULL) SetColors(m_textColor, m_backColor);
    ::SetTextColor(dc, ToColorRef(m_textColor));
    ::SetBkColor(dc, ToColorRef(m_backColor));
    return m_backBrush;
}

LRESULT CNativeEditWindow::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcW(m_originalProc, m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CNativeEditWindow::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CNativeEditWindow* self = static_cast<CNativeEditWindow*>(::GetPropW(hwnd, kSelfProperty));
    // Messages for a window whose object is detached or holds another handle go to DefWindowProcW.
    if (self == NULL || self->m_hWnd != hwnd) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT CNativeEditWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Return is the owner's unless the edit is multi-line with wantReturn, where it makes a new
    // line.
    const bool returnIsOurs = !(m_multiline && m_wantReturn);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && returnIsOurs) {
            // The owner may destroy this window from the notification: nothing of it is touched after.
            m_owner->OnNativeReturn();
            return 0;
        }
        break;
    case WM_CHAR:
        // Ctrl+A and Ctrl+C arrive as control characters and are handled here.
        if (wParam == kCtrlA) {
            SelectAll();
            return 0;
        }
        if (wParam == kCtrlC) {
            ::SendMessage(m_hWnd, WM_COPY, 0, 0);
            return 0;
        }
        // The character of Return (and of Tab in a single line) would only beep.
        if ((wParam == VK_RETURN && returnIsOurs) || (wParam == VK_TAB && !m_multiline)) return 0;
        break;
    case WM_KILLFOCUS: {
        // The original procedure runs first; whether the focus has really gone is checked only
        // when the posted message arrives.
        const LRESULT result = CallOriginal(message, wParam, lParam);
        ::PostMessageW(m_hWnd, WM_ZELUI_FOCUS_SETTLED, 0, 0);
        return result;
    }
    case WM_ZELUI_FOCUS_SETTLED:
        // If the focus came back before this message arrives, nothing is reported.
        if (::GetFocus() != m_hWnd) m_owner->OnNativeFocusLost();
        return 0;
    case WM_COMMAND + kReflectOffset:
        // Text changes made by SetText are not reported.
        if (HIWORD(wParam) == EN_CHANGE && !m_settingText) m_owner->OnNativeTextChanged();
        return 0;
    case WM_CTLCOLOREDIT + kReflectOffset:
    case WM_CTLCOLORSTATIC + kReflectOffset:
        // The returned brush paints the background, and the DC carries the text and background
        // colours.
        return reinterpret_cast<LRESULT>(ColourDc(reinterpret_cast<HDC>(wParam)));
    case WM_NCDESTROY: {
        // Destroyed with its parent window: forget the handle so nothing is sent to it again.
        const LRESULT result = CallOriginal(message, wParam, lParam);
        ::RemovePropW(m_hWnd, kSelfProperty);
        m_hWnd = NULL;
        return result;
    }
    default:
        break;
    }
    // Every other message goes to the original EDIT procedure.
    return CallOriginal(message, wParam, lParam);
}

} // namespace ZelUI
