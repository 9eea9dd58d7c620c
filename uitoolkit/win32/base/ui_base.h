// The toolkit's shared Windows-side vocabulary: the event record controls receive, the notification record
// windows receive, the interfaces of notifiers, message filters and accelerator translators, the builder's
// source argument and the small geometry helpers. Everything else in the toolkit includes this.
#pragma once

#include <windows.h>
#include <tchar.h>

#include "ui_string.h"

namespace ZelUI {

class CControlUI;
class CPaintManagerUI;

// Kinds of control events, grouped so that keyboard and mouse events can be told apart by range.
enum EventKind {
    UIEVENT__FIRST = 1,
    UIEVENT__KEYBEGIN,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SYSKEY,
    UIEVENT__KEYEND,
    UIEVENT__MOUSEBEGIN,
    UIEVENT_MOUSEMOVE,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_BUTTONDOWN,
    UIEVENT_BUTTONUP,
    UIEVENT_RBUTTONDOWN,
    UIEVENT_DBLCLICK,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT__MOUSEEND,
    UIEVENT_KILLFOCUS,
    UIEVENT_SETFOCUS,
    UIEVENT_WINDOWSIZE,
    UIEVENT_SETCURSOR,
    UIEVENT_TIMER,
    UIEVENT__LAST,
};

// Control flags a control reports through GetControlFlags.
enum { UIFLAG_TABSTOP = 0x01, UIFLAG_SETCURSOR = 0x02, UIFLAG_WANTRETURN = 0x04 };

// Flags of the control search (CControlUI::FindControl).
enum {
    UIFIND_ALL = 0x00000000,
    UIFIND_VISIBLE = 0x00000001,
    UIFIND_ENABLED = 0x00000002,
    UIFIND_HITTEST = 0x00000004,
    UIFIND_TOP_FIRST = 0x00000008,
    UIFIND_ME_FIRST = 0x80000000,
};

// Paint manager message sent to itself to delete controls queued for delayed cleanup.
const UINT WM_ZELUI_DELAYED_CLEANUP = WM_APP + 1;

typedef struct tagTEventUI
{
    int Type;
    CControlUI* pSender;
    DWORD dwTimestamp;
    POINT ptMouse;
    TCHAR chKey;
    WORD wKeyState;
    WPARAM wParam;
    LPARAM lParam;
} TEventUI;

typedef struct tagTNotifyUI
{
    CUIString sType;
    CUIString sVirtualWnd;
    CControlUI* pSender;
    DWORD dwTimestamp;
    POINT ptMouse;
    WPARAM wParam;
    LPARAM lParam;
} TNotifyUI;

// Places a floating control in proportion to its parent: the fractions of the parent's size by which each
// edge moves when the parent is resized.
typedef struct tagTPercentInfo
{
    double left;
    double top;
    double right;
    double bottom;
} TPercentInfo;

class INotifyUI
{
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

class IMessageFilterUI
{
public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

class ITranslateAccelerator
{
public:
    virtual ~ITranslateAccelerator() = default;
    virtual LRESULT TranslateAccelerator(MSG* pMsg) = 0;
};

// The builder's source: a text, or a small integer resource identifier (below 0x10000).
class STRINGorID
{
public:
    STRINGorID(LPCTSTR text) : m_lpstr(text) {}
    STRINGorID(UINT id) : m_lpstr(MAKEINTRESOURCE(id)) {}
    bool IsId() const { return IS_INTRESOURCE(m_lpstr); }
    LPCTSTR m_lpstr;
};

class CUIRect : public RECT
{
public:
    CUIRect() { left = top = right = bottom = 0; }
    CUIRect(const RECT& rc) { *static_cast<RECT*>(this) = rc; }
    CUIRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    int GetWidth() const { return right - left; }
    int GetHeight() const { return bottom - top; }
    bool IsNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    bool IsPtIn(POINT pt) const { return ::PtInRect(this, pt) != FALSE; }
    void Empty() { left = top = right = bottom = 0; }
    void Offset(int cx, int cy) { ::OffsetRect(this, cx, cy); }
    void Inflate(int cx, int cy) { ::InflateRect(this, cx, cy); }
    void Deflate(int cx, int cy) { ::InflateRect(this, -cx, -cy); }
    void Join(const RECT& rc) { ::UnionRect(this, this, &rc); }
};

class CUISize : public SIZE
{
public:
    CUISize() { cx = cy = 0; }
    CUISize(int x, int y)
    {
        cx = x;
        cy = y;
    }
};

} // namespace ZelUI
