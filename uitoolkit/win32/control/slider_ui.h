// CSliderUI: a progress bar with a thumb the user drags with the mouse, moves with the wheel or the arrow,
// Page, Home and End keys. The value follows the thumb while dragging; "valuechanged" is sent when the
// button is released, and for each wheel or key step. The thumb images follow its state (normal, hot,
// pushed); without any a plain thumb is drawn so the control stays usable.
#pragma once

#include "progress_ui.h"

namespace ZelUI {

class CSliderUI : public CProgressUI
{
public:
    CSliderUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    int GetChangeStep() const { return m_nStep; }
    void SetChangeStep(int step) { m_nStep = step; }
    SIZE GetThumbSize() const { return m_szThumb; }
    void SetThumbSize(SIZE szXY);
    // The thumb's rectangle in client coordinates for the current value.
    RECT GetThumbRect() const;

    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

private:
    int ValueAtPoint(POINT pt) const;
    // Sets the value from the user's input; sends "valuechanged" when asked and the value differs.
    void MoveTo(int value, bool notify);
    void PaintThumb(HDC hDC);

    UINT m_uButtonState = 0;
    SIZE m_szThumb = {10, 10};
    int m_nStep = 1;
    int m_nValueAtPress = 0;
    CUIString m_sThumbImage;
    CUIString m_sThumbHotImage;
    CUIString m_sThumbPushedImage;
};

} // namespace ZelUI
