#include "combo_box_ui.h"

#include "render_engine.h"

namespace ZelUI {

LPCTSTR CComboBoxUI::GetClass() const { return _T("ComboBoxUI"); }

LPVOID CComboBoxUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ComboBox")) == 0) return this;
    return CComboUI::GetInterface(pstrName);
}

void CComboBoxUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("arrowimage")) == 0) {
        m_sArrowImage = pstrValue;
        Invalidate();
    } else {
        CComboUI::SetAttribute(pstrName, pstrValue);
    }
}

RECT CComboBoxUI::ArrowRect() const
{
    const int side = m_rcItem.bottom - m_rcItem.top;
    RECT rc = {m_rcItem.right - side, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
    if (rc.left < m_rcItem.left) rc.left = m_rcItem.left;
    return rc;
}

RECT CComboBoxUI::TextRect() const
{
    RECT rc = CComboUI::TextRect();
    const RECT arrow = ArrowRect();
    if (rc.right > arrow.left) rc.right = arrow.left;
    return rc;
}

void CComboBoxUI::PaintPlainArrow(HDC hDC, const RECT& rc) const
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const int size = (rc.bottom - rc.top) / 6;
    if (size <= 0) return;
    const POINT points[3] = {{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2 + 1}};
    const COLORREF color = IsEnabled() ? RGB(0x60, 0x60, 0x60) : RGB(0xB0, 0xB0, 0xB0);
    HBRUSH brush = ::CreateSolidBrush(color);
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = ::SelectObject(hDC, brush);
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    ::Polygon(hDC, points, 3);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

void CComboBoxUI::PaintStatusImage(HDC hDC)
{
    CComboUI::PaintStatusImage(hDC);
    const RECT arrow = ArrowRect();
    if (!m_sArrowImage.IsEmpty() && CRenderEngine::DrawImageString(hDC, m_pManager, arrow, m_sArrowImage)) return;
    m_sArrowImage.Empty(); // an arrow image that cannot be drawn is not tried again
    PaintPlainArrow(hDC, arrow);
}

} // namespace ZelUI
