// CEditUI: a single-line text field. Characters typed while it has the focus change its text and send
// "textchanged"; Return sends "return". Password fields show bullets. The native edit window that the
// finished control hosts for caret and selection comes with the controls' own behaviour.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CEditUI : public CLabelUI
{
public:
    CEditUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    void SetReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetPasswordMode(bool bPasswordMode);
    bool IsPasswordMode() const { return m_bPasswordMode; }
    void SetMaxChar(UINT uMax) { m_uMaxChar = uMax; }
    UINT GetMaxChar() const { return m_uMaxChar; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;

private:
    bool m_bReadOnly;
    bool m_bPasswordMode;
    bool m_bNumberOnly;
    UINT m_uMaxChar;
};

} // namespace ZelUI
