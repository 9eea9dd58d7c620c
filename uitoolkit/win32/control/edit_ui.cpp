#include "edit_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"

namespace ZelUI {

CEditUI::CEditUI() : m_bReadOnly(false), m_bPasswordMode(false), m_bNumberOnly(false), m_uMaxChar(255)
{
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
}

LPCTSTR CEditUI::GetClass() const { return _T("EditUI"); }

LPVOID CEditUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Edit")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR | UIFLAG_TABSTOP : 0; }

void CEditUI::SetPasswordMode(bool bPasswordMode)
{
    m_bPasswordMode = bPasswordMode;
    Invalidate();
}

void CEditUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
        return;
    case UIEVENT_BUTTONDOWN:
        if (IsEnabled()) SetFocus();
        return;
    case UIEVENT_KEYDOWN:
        if (event.chKey == VK_RETURN && m_pManager) m_pManager->SendNotify(this, _T("return"));
        return;
    case UIEVENT_CHAR: {
        if (m_bReadOnly || !IsEnabled()) return;
        const TCHAR ch = event.chKey;
        if (ch == VK_BACK) {
            if (m_sText.IsEmpty()) return;
            m_sText = m_sText.Left(m_sText.GetLength() - 1);
        } else if (ch >= 0x20 && ch != 0x7F) {
            if (m_bNumberOnly && (ch < _T('0') || ch > _T('9'))) return;
            if (static_cast<UINT>(m_sText.GetLength()) >= m_uMaxChar) return;
            m_sText += ch;
        } else {
            return;
        }
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, _T("textchanged"));
        return;
    }
    default:
        CLabelUI::DoEvent(event);
    }
}

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("readonly")) SetReadOnly(ParseBool(pstrValue));
    else if (name == _T("numberonly")) m_bNumberOnly = ParseBool(pstrValue);
    else if (name == _T("password")) SetPasswordMode(ParseBool(pstrValue));
    else if (name == _T("maxchar")) SetMaxChar(ParseNumber(pstrValue));
    else CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CEditUI::PaintText(HDC hDC)
{
    if (m_pManager == NULL) return;
    CUIString shown = m_sText;
    if (m_bPasswordMode)
        for (int i = 0; i < shown.GetLength(); ++i) shown.SetAt(i, _T('*'));
    DWORD color = m_dwTextColor != 0 ? m_dwTextColor : m_pManager->GetDefaultFontColor();
    if (!IsEnabled()) color = m_dwDisabledTextColor != 0 ? m_dwDisabledTextColor : m_pManager->GetDefaultDisabledColor();
    DrawLabelText(hDC, shown, color);
}

} // namespace ZelUI
