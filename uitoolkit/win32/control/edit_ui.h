// CEditUI: a single-line text field. While it has the focus a native edit window lies over its text
// rectangle, in the control's font and colours, and does the typing; each change of its text is copied
// into the control and sends "textchanged", Return sends "return". When the focus leaves, the native
// window goes and the control paints its text itself (as asterisks in password mode). Characters that
// reach the control while no native window exists (typed into the skinned window) open it and go to it.
#pragma once

#include "label_ui.h"
#include "native_edit_window.h"

namespace ZelUI {

class CEditUI : public CLabelUI, private INativeEditOwner
{
public:
    CEditUI();
    ~CEditUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    bool HasFocusLook() const override { return true; } // its native window's caret shows the focus

    void SetText(LPCTSTR pstrText) override;
    void SetReadOnly(bool bReadOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetNumberOnly(bool bNumberOnly);
    bool IsNumberOnly() const { return m_bNumberOnly; }
    void SetPasswordMode(bool bPasswordMode);
    bool IsPasswordMode() const { return m_bPasswordMode; }
    // The most characters the field holds; longer texts are cut to it.
    void SetMaxChar(UINT uMax);
    UINT GetMaxChar() const { return m_uMaxChar; }
    void SetNativeEditBkColor(DWORD dwColor);
    DWORD GetNativeEditBkColor() const { return m_dwNativeBkColor; }
    // The native edit window while the field is being edited, else null.
    HWND GetNativeWindow() const { return m_native.GetHWND(); }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CLabelUI::SetPos;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

private:
    void OnNativeTextChanged() override;
    void OnNativeReturn() override;
    void OnNativeFocusLost() override;

    bool StartEditing();
    void EndEditing();
    void PlaceCaretAt(POINT pt);
    RECT NativeRect() const;
    DWORD CurrentTextColor() const;
    // The text cut to the field's maximum.
    CUIString Limited(LPCTSTR pstrText) const;

    CNativeEditWindow m_native;
    bool m_bEnding;
    bool m_bReadOnly;
    bool m_bPasswordMode;
    bool m_bNumberOnly;
    UINT m_uMaxChar;
    DWORD m_dwNativeBkColor;
    bool m_bHot;
    CUIString m_sNormalImage;
    CUIString m_sHotImage;
    CUIString m_sFocusedImage;
    CUIString m_sDisabledImage;
};

} // namespace ZelUI
