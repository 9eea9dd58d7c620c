// CProgressUI: a label with a minimum, maximum and value; the fore part grows with the value.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CProgressUI : public CLabelUI
{
public:
    CProgressUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool bHorizontal = true);
    int GetMinValue() const { return m_nMin; }
    void SetMinValue(int nMin);
    int GetMaxValue() const { return m_nMax; }
    void SetMaxValue(int nMax);
    int GetValue() const { return m_nValue; }
    bool IsStretchForeImage() const { return m_bStretchForeImage; }
    void SetStretchForeImage(bool bStretch = true);
    void SetValue(int nValue);
    // The share of the bar the value covers, 0..1; a maximum not above the minimum counts as minimum + 1.
    double GetFraction() const;

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    bool m_bHorizontal;
    int m_nMin;
    int m_nMax;
    int m_nValue;
    bool m_bStretchForeImage;
    CUIString m_sForeImage;
};

} // namespace ZelUI
