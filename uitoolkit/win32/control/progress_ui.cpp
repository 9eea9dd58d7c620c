/*
 * Implements a label that draws a fore image over the share of its rectangle given by a value
 * between a minimum and a maximum. Each setter stores its field and repaints, with no check of its
 * own. GetFraction clamps the value into the range, and PaintStatusImage turns that share into a
 * destination rectangle, and optionally a source rectangle, appended to the fore image
 * description.
 */
#include "progress_ui.h"

#include "attribute_values.h"
#include "render_engine.h"

namespace ZelUI {

CProgressUI::CProgressUI() : m_bHorizontal(true), m_nMin(0), m_nMax(100), m_nValue(0), m_bStretchForeImage(true)
{
    // The text, such as a percentage, is centred on one line over the bar.
    m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
}

LPCTSTR CProgressUI::GetClass() const { return _T("ProgressUI"); }

LPVOID CProgressUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Progress")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

void CProgressUI::SetHorizontal(bool bHorizontal)
{
    m_bHorizontal = bHorizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int nMin)
{
    m_nMin = nMin;
    Invalidate();
}

void CProgressUI::SetMaxValue(int nMax)
{
    m_nMax = nMax;
    Invalidate();
}

void CProgressUI::SetValue(int nValue)
{
    m_nValue = nValue;
    Invalidate();
}

void CProgressUI::SetStretchForeImage(bool bStretch)
{
    m_bStretchForeImage = bStretch;
    Invalidate();
}

double CProgressUI::GetFraction() const
{
    // A degenerate range is widened to one step: min 5, max 5 gives high 6, so the division below
    // never divides by zero.
    const int high = m_nMax > m_nMin ? m_nMax : m_nMin + 1;
    int value = m_nValue < m_nMin ? m_nMin : m_nValue;
    if (value > high) value = high;
    // Example: min 10, max 110, value 35 gives 25 / 100 = 0.25. A value of 200 clamps to 110 and
    // gives 1.0, and a value of -5 clamps to 10 and gives 0.
    return static_cast<double>(value - m_nMin) / (high - m_nMin);
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("foreimage"))
        m_sForeImage = pstrValue;
    else if (name == _T("hor"))
        SetHorizontal(ParseBool(pstrValue));
    else if (name == _T("min"))
        SetMinValue(ParseNumber(pstrValue));
    else if (name == _T("max"))
        SetMaxValue(ParseNumber(pstrValue));
    else if (name == _T("value"))
        SetValue(ParseNumber(pstrValue));
    else if (name == _T("isstretchfore"))
        SetStretchForeImage(ParseBool(pstrValue));
    else
        CLabelUI::SetAttribute(pstrName, pstrValue);
}

// The fore part is given to the image description as a modifier relative to the control: stretched into
// that part, or the same part cut out of an image as large as the bar.
void CProgressUI::PaintStatusImage(HDC hDC)
{
    if (m_sForeImage.IsEmpty()) return;
    const LONG width = m_rcItem.right - m_rcItem.left;
    const LONG height = m_rcItem.bottom - m_rcItem.top;
    // Coordinates are relative to the control's top left, not to the window.
    RECT part = {0, 0, width, height};
    // Horizontal bars grow from the left. Vertical bars grow from the bottom: a height of 200 at
    // 0.25 gives top = 200 - 50 = 150.
    if (m_bHorizontal)
        part.right = static_cast<LONG>(width * GetFraction());
    else
        part.top = height - static_cast<LONG>(height * GetFraction());
    CUIString modifier;
    modifier.Format(_T("dest='%ld,%ld,%ld,%ld'"), part.left, part.top, part.right, part.bottom);
    // With the same rectangle as the source, the image is cut rather than squeezed, so it must be
    // as large as the bar.
    if (!m_bStretchForeImage) {
        CUIString source;
        source.Format(_T(" source='%ld,%ld,%ld,%ld'"), part.left, part.top, part.right, part.bottom);
        modifier = modifier + source;
    }
    // A fore image that fails to draw is emptied, so later paints draw no bar instead of retrying
    // each time.
    if (!CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, m_sForeImage, modifier)) m_sForeImage.Empty();
}

} // namespace ZelUI
