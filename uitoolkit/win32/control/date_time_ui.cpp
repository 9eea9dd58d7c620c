/*
 * Shows a date as text and edits it through a native date picker that exists only while the user
 * edits. A click, a double click, or Space, Return or F4 opens the picker over m_rcItem and
 * subclasses it with PickerProc, which finds the control through a window property. Reflected
 * DTN_DATETIMECHANGE notifications copy the picked date into m_sysTime, rewrite the text and send
 * "datetime". Closing is posted as kClosePicker, so the window is never destroyed inside the
 * message that decided to close it. ClosePicker undoes the property and the subclassing before it
 * destroys the picker.
 */
#include "date_time_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"

#include <commctrl.h>

namespace ZelUI {

namespace {

// Name of the window property on the picker that holds the owning CDateTimeUI, read back by
// PickerProc.
const wchar_t kOwnerProperty[] = L"ZelUI.DateTime";
// The paint manager reflects a child's WM_NOTIFY back to the child with this offset.
const UINT kReflectedNotify = WM_NOTIFY + 0x2000;
// Posted to the picker to close it outside the message that decided so.
const UINT kClosePicker = WM_APP + 0x51;

// Only year, month and day are compared, so a change of time of day alone is not a change.
bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

} // namespace

// The field starts at today's local date, and its text is set before the first paint.
CDateTimeUI::CDateTimeUI()
{
    ::GetLocalTime(&m_sysTime);
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    m_rcTextPadding = RECT{4, 0, 4, 0};
    UpdateText();
}

// Takes the picker down with the control, so no window keeps a property pointing at a destroyed
// object.
CDateTimeUI::~CDateTimeUI() { ClosePicker(); }

LPCTSTR CDateTimeUI::GetClass() const { return _T("DateTimeUI"); }

LPVOID CDateTimeUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("DateTime")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

// A disabled field is neither a tab stop nor gives a cursor.
UINT CDateTimeUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

// A null pointer is ignored. Unlike a change made in the picker, this sends no "datetime"
// notification.
void CDateTimeUI::SetTime(SYSTEMTIME* pst)
{
    if (pst == NULL) return;
    m_sysTime = *pst;
    if (m_hwndPicker != NULL) DateTime_SetSystemtime(m_hwndPicker, GDT_VALID, &m_sysTime);
    UpdateText();
}

void CDateTimeUI::UpdateText()
{
    CUIString text;
    text.Format(_T("%04u-%02u-%02u"), m_sysTime.wYear, m_sysTime.wMonth, m_sysTime.wDay);
    SetText(text);
}

void CDateTimeUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CLabelUI::SetPos(rc, bNeedInvalidate);
    if (m_hwndPicker != NULL) ::MoveWindow(m_hwndPicker, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CDateTimeUI::SetVisible(bool bVisible)
{
    CLabelUI::SetVisible(bVisible);
    if (!IsVisible()) ClosePicker();
}

void CDateTimeUI::SetInternVisible(bool bVisible)
{
    CLabelUI::SetInternVisible(bVisible);
    if (!IsVisible()) ClosePicker();
}

void CDateTimeUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled() && !m_bReadOnly) OpenPicker();
        return;
    case UIEVENT_KEYDOWN:
        if (IsEnabled() && !m_bReadOnly &&
            (event.chKey == VK_SPACE || event.chKey == VK_RETURN || event.chKey == VK_F4))
            OpenPicker();
        return;
    default:
        CLabelUI::DoEvent(event);
    }
}

void CDateTimeUI::OpenPicker()
{
    // Opens at most once, and only when the manager has a paint window to be the picker's parent.
    if (m_hwndPicker != NULL || m_pManager == NULL || m_pManager->GetPaintWindow() == NULL) return;
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    const RECT& rc = m_rcItem;
    m_hwndPicker =
        ::CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                          rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_pManager->GetPaintWindow(), NULL,
                          CPaintManagerUI::GetInstance(), NULL);
    // The property is set before subclassing, so PickerProc finds its owner from the first message
    // it receives.
    if (m_hwndPicker == NULL) return; // no picker on this system: the field stays as it is
    ::SendMessage(m_hwndPicker, WM_SETFONT, reinterpret_cast<WPARAM>(m_pManager->GetFont(m_iFont)), TRUE);
    DateTime_SetSystemtime(m_hwndPicker, GDT_VALID, &m_sysTime);
    ::SetPropW(m_hwndPicker, kOwnerProperty, this);
    m_pickerDefaultProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hwndPicker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CDateTimeUI::PickerProc)));
    ::SetFocus(m_hwndPicker);
}

void CDateTimeUI::ClosePicker()
{
    if (m_hwndPicker == NULL) return;
    HWND picker = m_hwndPicker;
    m_hwndPicker = NULL; // first, so the messages of the destruction find no owner
    ::RemovePropW(picker, kOwnerProperty);
    ::SetWindowLongPtrW(picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pickerDefaultProc));
    ::DestroyWindow(picker);
    // Repaints the control, whose own text shows again where the picker was.
    Invalidate();
}

void CDateTimeUI::TakePickerTime()
{
    SYSTEMTIME picked = {};
    // Nothing happens when the picker holds no valid date or the day is unchanged, so repeated
    // change notifications for the same day send "datetime" only once.
    if (DateTime_GetSystemtime(m_hwndPicker, &picked) != GDT_VALID || SameDate(picked, m_sysTime)) return;
    m_sysTime = picked;
    UpdateText();
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("datetime"));
}

LRESULT CALLBACK CDateTimeUI::PickerProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive after the property is removed get only default handling.
    CDateTimeUI* self = static_cast<CDateTimeUI*>(::GetPropW(hwnd, kOwnerProperty));
    if (self == NULL) return ::DefWindowProcW(hwnd, uMsg, wParam, lParam);
    const WNDPROC original = self->m_pickerDefaultProc;
    switch (uMsg) {
    case kReflectedNotify: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == DTN_DATETIMECHANGE) self->TakePickerTime();
        // When the calendar closes and the focus has not come back to the picker, the picker
        // closes too.
        if (header->code == DTN_CLOSEUP && ::GetFocus() != hwnd) ::PostMessage(hwnd, kClosePicker, 0, 0);
        return 0;
    }
    case WM_KILLFOCUS: {
        // The drop-down calendar takes the focus while it is shown; the picker stays for it.
        HWND calendar = DateTime_GetMonthCal(hwnd);
        // Breaks rather than returns, so the picker's own proc still handles the lost focus.
        if (calendar == NULL || !::IsWindowVisible(calendar)) ::PostMessage(hwnd, kClosePicker, 0, 0);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            ::PostMessage(hwnd, kClosePicker, 0, 0);
            return 0;
        }
        break;
    case kClosePicker:
        self->TakePickerTime();
        self->ClosePicker();
        return 0;
    case WM_NCDESTROY:
        // Destroyed with the window that holds it: the control forgets it.
        ::RemovePropW(hwnd, kOwnerProperty);
        // Clears the handle so that ClosePicker and SetPos stop using the destroyed window.
        self->m_hwndPicker = NULL;
        break;
    default:
        break;
    }
    return ::CallWindowProcW(original, hwnd, uMsg, wParam, lParam);
}

void CDateTimeUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    // "readonly" is the only attribute added here; read-only fields ignore clicks and keys that
    // would open the picker.
    if (_tcscmp(pstrName, _T("readonly")) == 0)
        SetReadOnly(ParseBool(pstrValue));
    else
        CLabelUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
