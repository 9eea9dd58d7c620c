/*
 * Keeps a single-line text field's text in m_sText, cut to m_uMaxChar, and lets a native edit
 * window do the typing only while the field is being edited. StartEditing creates that window over
 * NativeRect when the focus, a click or a typed character arrives. Through its INativeEditOwner
 * callbacks the window copies each real text change back and sends "textchanged" or "return".
 * EndEditing takes the final text back and destroys the window. Painting skips the text while the
 * window is alive. m_bEnding keeps the focus moves caused by the destruction from reopening or
 * re-ending the session.
 */
#include "edit_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

namespace {
const UINT kDefaultMaxChar = 255;
const TCHAR kPasswordChar = _T('*');
} // namespace

// m_native is given this control as the owner that receives its callbacks.
CEditUI::CEditUI()
    : m_native(this), m_bEnding(false), m_bReadOnly(false), m_bPasswordMode(false), m_bNumberOnly(false),
      m_uMaxChar(kDefaultMaxChar), m_dwNativeBkColor(0xFFFFFFFF), m_bHot(false)
{
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
}

CEditUI::~CEditUI() { m_native.Destroy(); }

LPCTSTR CEditUI::GetClass() const { return _T("EditUI"); }

LPVOID CEditUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Edit")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR | UIFLAG_TABSTOP : 0; }

CUIString CEditUI::Limited(LPCTSTR pstrText) const
{
    CUIString text(pstrText);
    // With a limit of 5, "abcdefgh" becomes "abcde".
    if (static_cast<UINT>(text.GetLength()) > m_uMaxChar) text = text.Left(static_cast<int>(m_uMaxChar));
    return text;
}

void CEditUI::SetText(LPCTSTR pstrText)
{
    m_sText = Limited(pstrText);
    // The cut text also goes to the native window, so both hold the same text.
    m_native.SetText(m_sText);
    Invalidate();
}

void CEditUI::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    // Without a live window, the next StartEditing passes the flag in the creation style.
    if (m_native.IsAlive()) ::SendMessage(m_native.GetHWND(), EM_SETREADONLY, bReadOnly, 0);
    Invalidate();
}

void CEditUI::SetNumberOnly(bool bNumberOnly)
{
    // The native style cannot change on a live window; the next editing session takes it.
    m_bNumberOnly = bNumberOnly;
}

void CEditUI::SetPasswordMode(bool bPasswordMode)
{
    m_bPasswordMode = bPasswordMode;
    if (m_native.IsAlive()) {
        ::SendMessage(m_native.GetHWND(), EM_SETPASSWORDCHAR, bPasswordMode ? kPasswordChar : 0, 0);
        ::InvalidateRect(m_native.GetHWND(), NULL, TRUE);
    }
    Invalidate();
}

void CEditUI::SetMaxChar(UINT uMax)
{
    m_uMaxChar = uMax;
    m_native.SetMaxChar(uMax);
    // A text over the new limit is cut and sent to the native window through SetText.
    if (static_cast<UINT>(m_sText.GetLength()) > uMax) SetText(m_sText);
}

void CEditUI::SetNativeEditBkColor(DWORD dwColor)
{
    m_dwNativeBkColor = dwColor;
    m_native.SetColors(CurrentTextColor(), dwColor);
}

DWORD CEditUI::CurrentTextColor() const
{
    // A colour of zero counts as unset and falls back to the manager's default, or to a fixed
    // colour when there is no manager.
    if (!IsEnabled())
        return m_dwDisabledTextColor != 0 ? m_dwDisabledTextColor
                                          : (m_pManager ? m_pManager->GetDefaultDisabledColor() : 0xFFA7A6AA);
    return m_dwTextColor != 0 ? m_dwTextColor : (m_pManager ? m_pManager->GetDefaultFontColor() : 0xFF000000);
}

RECT CEditUI::NativeRect() const
{
    RECT rc = m_rcItem;
    rc.left += m_rcTextPadding.left;
    rc.right -= m_rcTextPadding.right;
    rc.top += m_rcTextPadding.top;
    rc.bottom -= m_rcTextPadding.bottom;
    // Inside the border, and one text line high in the middle, where the control draws its own text.
    const int border = GetBorderSize();
    ::InflateRect(&rc, -border, -border);
    // Worked example: a 30 pixel high item with zero top and bottom padding and a 1 pixel border
    // leaves 28 pixels. A 16 pixel font gives a line of 18, so top moves down (28 - 18) / 2 = 5.
    const int lineHeight = m_pManager ? m_pManager->GetFontInfo(m_iFont)->tm.tmHeight + 2 : 0;
    if (lineHeight > 0 && rc.bottom - rc.top > lineHeight) {
        rc.top += (rc.bottom - rc.top - lineHeight) / 2;
        rc.bottom = rc.top + lineHeight;
    }
    // Padding and border larger than the item leave an empty rectangle instead of an inverted one.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

bool CEditUI::StartEditing()
{
    // Refuses during EndEditing, so the focus change caused by destroying the window cannot start
    // a new session.
    if (m_bEnding || m_pManager == NULL || m_pManager->GetPaintWindow() == NULL || !IsVisible() || !IsEnabled())
        return false;
    if (!m_native.IsAlive()) {
        NativeEditStyle style;
        style.password = m_bPasswordMode;
        style.readOnly = m_bReadOnly;
        style.numberOnly = m_bNumberOnly;
        style.maxChar = m_uMaxChar;
        // DT_CENTER is checked before DT_RIGHT when choosing the native alignment.
        style.align = (m_uTextStyle & DT_CENTER) ? ES_CENTER : (m_uTextStyle & DT_RIGHT) ? ES_RIGHT : ES_LEFT;
        m_native.SetColors(CurrentTextColor(), m_dwNativeBkColor);
        // On failure, callers get false and do not use the missing window.
        if (!m_native.Create(m_pManager->GetPaintWindow(), NativeRect(), style, m_pManager->GetFont(m_iFont), m_sText))
            return false;
        const int length = m_sText.GetLength();
        ::SendMessage(m_native.GetHWND(), EM_SETSEL, length, length);
    }
    if (::GetFocus() != m_native.GetHWND()) ::SetFocus(m_native.GetHWND());
    return true;
}

void CEditUI::PlaceCaretAt(POINT pt)
{
    const RECT rc = NativeRect();
    // Converts the click from paint window coordinates into the native window's client
    // coordinates; the low word of the answer is the character index.
    const LPARAM at = MAKELPARAM(pt.x - rc.left, pt.y - rc.top);
    const LRESULT found = ::SendMessage(m_native.GetHWND(), EM_CHARFROMPOS, 0, at);
    if (found == -1) return;
    const WPARAM index = LOWORD(found);
    ::SendMessage(m_native.GetHWND(), EM_SETSEL, index, index);
}

void CEditUI::EndEditing()
{
    // Destroying the native window moves the keyboard focus, which may come back here: once is enough.
    if (m_bEnding || !m_native.IsAlive()) return;
    m_bEnding = true;
    // The text is read back before Destroy, while the window still exists.
    m_sText = Limited(m_native.GetText().c_str());
    m_native.Destroy();
    m_bEnding = false;
    Invalidate();
}

void CEditUI::OnNativeTextChanged()
{
    // The system reports a change also for a key it refused (at the limit): only real changes count.
    const CUIString text(m_native.GetText().c_str());
    if (text == m_sText.GetData()) return;
    m_sText = text;
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("textchanged"));
}

void CEditUI::OnNativeReturn()
{
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("return"));
}

void CEditUI::OnNativeFocusLost() { EndEditing(); }

// Keeps the native window on the field's text line after layout changes.
void CEditUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CLabelUI::SetPos(rc, bNeedInvalidate);
    if (m_native.IsAlive()) m_native.Move(NativeRect());
}

void CEditUI::SetVisible(bool bVisible)
{
    // Ends editing before the base class hides the field, so the typed text is taken back first.
    if (!bVisible) EndEditing();
    CLabelUI::SetVisible(bVisible);
}

void CEditUI::SetInternVisible(bool bVisible)
{
    if (!bVisible) EndEditing();
    CLabelUI::SetInternVisible(bVisible);
}

void CEditUI::SetEnabled(bool bEnable)
{
    if (!bEnable) EndEditing();
    CLabelUI::SetEnabled(bEnable);
}

void CEditUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IsEnabled() ? IDC_IBEAM : IDC_ARROW));
        return;
    case UIEVENT_SETFOCUS:
        // The base class handles the focus first, then the native window takes the keyboard.
        CLabelUI::DoEvent(event);
        StartEditing();
        return;
    case UIEVENT_KILLFOCUS:
        EndEditing();
        CLabelUI::DoEvent(event);
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        // The paint manager took the keyboard focus for the click; it goes back to the native window,
        // with the caret where the click was.
        if (IsEnabled() && StartEditing()) PlaceCaretAt(event.ptMouse);
        return;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
        m_bHot = event.Type == UIEVENT_MOUSEENTER;
        Invalidate();
        return;
    case UIEVENT_KEYDOWN:
        // Reached when the skinned window itself has the focus; Return typed in the native window
        // goes through OnNativeReturn instead.
        if (event.chKey == VK_RETURN && m_pManager) m_pManager->SendNotify(this, _T("return"));
        return;
    case UIEVENT_CHAR:
        // Typed into the skinned window while the field has the focus: the native window takes it.
        if (event.chKey == VK_RETURN || m_bReadOnly || !IsEnabled() || !StartEditing()) return;
        ::SendMessage(m_native.GetHWND(), WM_CHAR, event.chKey, event.lParam);
        return;
    default:
        CLabelUI::DoEvent(event);
    }
}

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("readonly"))
        SetReadOnly(ParseBool(pstrValue));
    else if (name == _T("numberonly"))
        SetNumberOnly(ParseBool(pstrValue));
    else if (name == _T("password"))
        SetPasswordMode(ParseBool(pstrValue));
    else if (name == _T("maxchar"))
        SetMaxChar(ParseNumber(pstrValue));
    else if (name == _T("nativebkcolor"))
        SetNativeEditBkColor(ParseColor(pstrValue));
    else if (name == _T("normalimage"))
        m_sNormalImage = pstrValue;
    else if (name == _T("hotimage"))
        m_sHotImage = pstrValue;
    else if (name == _T("focusedimage"))
        m_sFocusedImage = pstrValue;
    else if (name == _T("disabledimage"))
        m_sDisabledImage = pstrValue;
    else
        CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CEditUI::PaintStatusImage(HDC hDC)
{
    CUIString* image = &m_sNormalImage;
    // Priority is disabled, then focused, then hot, then normal, and each state applies only when
    // it has an image.
    if (!IsEnabled() && !m_sDisabledImage.IsEmpty())
        image = &m_sDisabledImage;
    else if (IsFocused() && !m_sFocusedImage.IsEmpty())
        image = &m_sFocusedImage;
    else if (m_bHot && !m_sHotImage.IsEmpty())
        image = &m_sHotImage;
    // An image that fails to draw has its name cleared, so later paints do not try it again.
    if (!image->IsEmpty() && !DrawImage(hDC, *image)) image->Empty();
}

void CEditUI::PaintText(HDC hDC)
{
    // While editing, the native window shows the text.
    if (m_pManager == NULL || m_native.IsAlive()) return;
    CUIString shown = m_sText;
    if (m_bPasswordMode)
        for (int i = 0; i < shown.GetLength(); ++i) shown.SetAt(i, kPasswordChar);
    DrawLabelText(hDC, shown, CurrentTextColor());
}

} // namespace ZelUI
