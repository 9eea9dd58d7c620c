/*
 * Adds an arrow at the combo's right end. ArrowRect gives a square as high as the box, and
 * TextRect cuts the inherited text rectangle off where that square starts. PaintStatusImage draws
 * the arrow image in the square, or a plain glyph when there is no image or it fails to draw.
 */
#include "combo_box_ui.h"

#include "arrow_glyph.h"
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
    // For a box 100 wide and 24 high, the arrow square runs from right-24 to right. A box narrower
    // than it is high has the square clamped so it never starts left of the box.
    const int side = m_rcItem.bottom - m_rcItem.top;
    RECT rc = {m_rcItem.right - side, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
    if (rc.left < m_rcItem.left) rc.left = m_rcItem.left;
    return rc;
}

RECT CComboBoxUI::TextRect() const
{
    RECT rc = CComboUI::TextRect();
    const RECT arrow = ArrowRect();
    // The text ends where the arrow begins, so a long choice is cut before it runs under the
    // arrow.
    if (rc.right > arrow.left) rc.right = arrow.left;
    return rc;
}

void CComboBoxUI::PaintStatusImage(HDC hDC)
{
    CComboUI::PaintStatusImage(hDC);
    const RECT arrow = ArrowRect();
    // The arrow image is drawn in the same square the text keeps clear of.
    if (!m_sArrowImage.IsEmpty() && CRenderEngine::DrawImageString(hDC, m_pManager, arrow, m_sArrowImage)) return;
    m_sArrowImage.Empty(); // an arrow image that cannot be drawn is not tried again
    // Reached with no arrow image, including after a failed draw emptied it above. The glyph
    // colour follows the enabled state.
    DrawArrowGlyph(hDC, arrow, ArrowDirection::Down, IsEnabled() ? 0xFF606060 : 0xFFB0B0B0);
}

} // namespace ZelUI
