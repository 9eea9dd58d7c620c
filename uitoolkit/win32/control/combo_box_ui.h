// CComboBoxUI: a combo that draws an arrow image ("arrowimage") at its right end, in a square as high as
// the box, and keeps its text clear of it. Without an arrow image it draws a plain arrow.
#pragma once

#include "combo_ui.h"

namespace ZelUI {

class CComboBoxUI : public CComboUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    RECT TextRect() const override;

private:
    RECT ArrowRect() const;

    CUIString m_sArrowImage;
};

} // namespace ZelUI
