// CButtonUI: a label that can be pressed. The pushed and hot states follow the mouse; a release inside
// after a press inside, Space or Return while focused, or its shortcut activates it and sends "click".
#pragma once

#include "label_ui.h"

namespace ZelUI {

enum ButtonState { UISTATE_FOCUSED = 0x01, UISTATE_HOT = 0x02, UISTATE_PUSHED = 0x04, UISTATE_CAPTURED = 0x08 };

class CButtonUI : public CLabelUI
{
public:
    CButtonUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    bool Activate() override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;
    UINT GetButtonState() const { return m_uButtonState; }

    bool HasFocusLook() const override
    {
        return !m_sFocusedImage.IsEmpty() || m_dwFocusedTextColor != 0 || CLabelUI::HasFocusLook();
    }

protected:
    // The text colour for the current state; derived buttons add states of their own.
    virtual DWORD StateTextColor() const;
    // Draws "foreimage" over the state image; a missing one is forgotten.
    void PaintForeImage(HDC hDC);

    UINT m_uButtonState;
    CUIString m_sNormalImage;
    CUIString m_sHotImage;
    CUIString m_sPushedImage;
    CUIString m_sFocusedImage;
    CUIString m_sDisabledImage;
    CUIString m_sForeImage;
    CUIString m_sHotForeImage; // drawn instead of the fore image while the mouse is over the button
    DWORD m_dwFocusedTextColor = 0;
    DWORD m_dwHotBkColor;
    DWORD m_dwHotTextColor;
    DWORD m_dwPushedTextColor;
};

} // namespace ZelUI
