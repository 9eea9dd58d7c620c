/*
 * Implements a text control that hands editing to a native edit window, m_native, which is created
 * only when the control is first laid out inside a window. Until then, m_sText and m_style carry
 * the text and styles and are used at creation. After that, text, selection and scrolling calls go
 * to the window through edit messages, and the window's change callback copies its text back into
 * m_sText. SyncNativeWindow, driven by SetPos, creates, moves, shows or hides the window. The
 * visibility and enable overrides keep the window in step with the control.
 */
#include "rich_edit_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"

namespace ZelUI {

// The control passes itself as the window's owner so the window can report text changes and
// Return. The default style is multi-line, with a vertical scroll bar and Return accepted.
CRichEditUI::CRichEditUI() : m_native(this), m_bWantTab(true), m_iFont(-1), m_dwTextColor(0)
{
    m_style.multiline = true;
    m_style.verticalScroll = true;
    m_style.wantReturn = true;
}

// The native window is destroyed together with the control.
CRichEditUI::~CRichEditUI() { m_native.Destroy(); }

LPCTSTR CRichEditUI::GetClass() const { return _T("RichEditUI"); }

LPVOID CRichEditUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("RichEdit")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

// Without the Tab stop flag a focused rich edit keeps the Tab key for itself.
UINT CRichEditUI::GetControlFlags() const { return IsEnabled() && !m_bWantTab ? UIFLAG_TABSTOP : 0; }

CUIString CRichEditUI::GetText() const
{
    // Once the window exists, its text is the one the user edits, so it is read from there.
    if (m_native.IsAlive()) return CUIString(m_native.GetText().c_str());
    return m_sText;
}

void CRichEditUI::SetText(LPCTSTR pstrText)
{
    // Before the window exists the text is only stored; SyncNativeWindow passes it to the window
    // when it creates it.
    m_sText = pstrText;
    if (m_native.IsAlive()) {
        m_native.SetText(pstrText);
        m_sText = m_native.GetText().c_str(); // with the line breaks the window made of it
    }
    Invalidate();
}

void CRichEditUI::AppendText(LPCTSTR pstrText)
{
    // Sets the whole text joined with the new part, then scrolls to the end.
    SetText(GetText() + CUIString(pstrText));
    EndDown();
}

void CRichEditUI::SetReadOnly(bool bReadOnly)
{
    // Kept in the style as well, so a window created later starts read-only.
    m_style.readOnly = bReadOnly;
    if (m_native.IsAlive()) ::SendMessage(m_native.GetHWND(), EM_SETREADONLY, bReadOnly, 0);
}

void CRichEditUI::SetFont(int index)
{
    m_iFont = index;
    // Without a window or manager the index is only stored; creation picks it up from m_iFont.
    if (m_native.IsAlive() && m_pManager != NULL)
        ::SendMessage(m_native.GetHWND(), WM_SETFONT, reinterpret_cast<WPARAM>(m_pManager->GetFont(index)), TRUE);
}

void CRichEditUI::SetTextColor(DWORD dwColor)
{
    m_dwTextColor = dwColor;
    // Colours are handed to the native wrapper even before it has a window; a back colour of 0
    // means white.
    m_native.SetColors(CurrentTextColor(), m_dwBackColor != 0 ? m_dwBackColor : 0xFFFFFFFF);
}

DWORD CRichEditUI::CurrentTextColor() const
{
    if (m_dwTextColor != 0) return m_dwTextColor;
    // With no own colour and no manager, the text is opaque black.
    return m_pManager != NULL ? m_pManager->GetDefaultFontColor() : 0xFF000000;
}

void CRichEditUI::SetSel(long nStartChar, long nEndChar)
{
    if (m_native.IsAlive()) ::SendMessage(m_native.GetHWND(), EM_SETSEL, nStartChar, nEndChar);
}

void CRichEditUI::GetSel(long& nStartChar, long& nEndChar) const
{
    // Both results are zero-initialised, so without a window the selection reads as 0..0.
    DWORD start = 0, end = 0;
    if (m_native.IsAlive())
        ::SendMessage(m_native.GetHWND(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<long>(start);
    nEndChar = static_cast<long>(end);
}

int CRichEditUI::GetLineCount() const
{
    // Reads 0 when there is no window.
    return m_native.IsAlive() ? static_cast<int>(::SendMessage(m_native.GetHWND(), EM_GETLINECOUNT, 0, 0)) : 0;
}

int CRichEditUI::GetFirstVisibleLine() const
{
    return m_native.IsAlive() ? static_cast<int>(::SendMessage(m_native.GetHWND(), EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
}

void CRichEditUI::LineScroll(int nLines)
{
    if (m_native.IsAlive()) ::SendMessage(m_native.GetHWND(), EM_LINESCROLL, 0, nLines);
}

void CRichEditUI::EndDown() { m_native.ScrollToEnd(); }

void CRichEditUI::HomeUp()
{
    // Puts the caret at the start, then scrolls it into view.
    if (!m_native.IsAlive()) return;
    ::SendMessage(m_native.GetHWND(), EM_SETSEL, 0, 0);
    ::SendMessage(m_native.GetHWND(), EM_SCROLLCARET, 0, 0);
}

void CRichEditUI::SyncNativeWindow()
{
    // The window is hidden while the control is invisible or has no manager or no paint window to
    // host it.
    const bool shown = IsVisible() && m_pManager != NULL && m_pManager->GetPaintWindow() != NULL;
    if (!shown) {
        m_native.Show(false);
        return;
    }
    // The window covers the inner rectangle, that is, the control's rectangle inside its inset.
    const RECT rc = InnerRect();
    if (!m_native.IsAlive()) {
        m_native.SetColors(CurrentTextColor(), m_dwBackColor != 0 ? m_dwBackColor : 0xFFFFFFFF);
        // If creation fails nothing is stored, and the next layout tries again.
        if (!m_native.Create(m_pManager->GetPaintWindow(), rc, m_style, m_pManager->GetFont(m_iFont), m_sText)) return;
        // The text is read back because the window may have changed its line breaks.
        m_sText = m_native.GetText().c_str();
        // A control disabled before creation gets a disabled window, since SetEnabled only reaches
        // a window that already exists.
        if (!IsEnabled()) ::EnableWindow(m_native.GetHWND(), FALSE);
        return;
    }
    m_native.Move(rc);
    m_native.Show(true);
}

void CRichEditUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    // The base runs first so that InnerRect below uses the new rectangle.
    CContainerUI::SetPos(rc, bNeedInvalidate);
    SyncNativeWindow();
}

void CRichEditUI::SetVisible(bool bVisible)
{
    CContainerUI::SetVisible(bVisible);
    // This only hides the window; it is shown again by the next SetPos after the control becomes
    // visible.
    if (!IsVisible()) m_native.Show(false);
}

void CRichEditUI::SetInternVisible(bool bVisible)
{
    CContainerUI::SetInternVisible(bVisible);
    if (!IsVisible()) m_native.Show(false);
}

void CRichEditUI::SetEnabled(bool bEnable)
{
    CContainerUI::SetEnabled(bEnable);
    // Without a window the state is applied at creation.
    if (m_native.IsAlive()) ::EnableWindow(m_native.GetHWND(), bEnable);
}

void CRichEditUI::DoEvent(TEventUI& event)
{
    // The focus given by the paint manager (Tab, a click on the border) goes on to the native view.
    if (event.Type == UIEVENT_SETFOCUS && m_native.IsAlive()) ::SetFocus(m_native.GetHWND());
    // The event then goes through the container's normal handling.
    CContainerUI::DoEvent(event);
}

// Keeps m_sText in step with the user's edits.
void CRichEditUI::OnNativeTextChanged() { m_sText = m_native.GetText().c_str(); }

void CRichEditUI::OnNativeReturn()
{
    // Return in the native window is reported as a "return" notification on this control.
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("return"));
}

void CRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    // Parsed once for every attribute but used only by the switch-like names below.
    const bool on = ParseBool(pstrValue);
    // Window styles are read when the native view is created; set them in the skin.
    if (name == _T("vscrollbar"))
        m_style.verticalScroll = on;
    else if (name == _T("hscrollbar"))
        m_style.horizontalScroll = on;
    else if (name == _T("autovscroll") || name == _T("autohscroll") || name == _T("rich") ||
             name == _T("wantctrlreturn")) {
        // The plain native view always scrolls with the caret and shows plain text.
    } else if (name == _T("wanttab"))
        SetWantTab(on);
    else if (name == _T("wantreturn"))
        m_style.wantReturn = on;
    else if (name == _T("multiline"))
        m_style.multiline = on;
    else if (name == _T("readonly"))
        SetReadOnly(on);
    else if (name == _T("password"))
        m_style.password = on;
    else if (name == _T("align")) {
        const CUIString value(pstrValue);
        // "center" is checked first, so a value containing both words centres; any other value
        // aligns left.
        m_style.align = value.Find(_T("center")) >= 0 ? ES_CENTER : value.Find(_T("right")) >= 0 ? ES_RIGHT : ES_LEFT;
    } else if (name == _T("font"))
        SetFont(ParseNumber(pstrValue));
    else if (name == _T("textcolor"))
        SetTextColor(ParseColor(pstrValue));
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
