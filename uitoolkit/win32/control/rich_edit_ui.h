// CRichEditUI: a multi-line text view hosted on a native multi-line edit window that lives over the
// control's rectangle (inside its inset) whenever the control is visible and laid out. It scrolls, lets
// the user select and copy (Ctrl+A, Ctrl+C), and keeps the control's text in step with the window's;
// the settings window shows the connection log in one. Lines of the text are separated by CR LF.
#pragma once

#include "container_ui.h"
#include "native_edit_window.h"

namespace ZelUI {

class CRichEditUI : public CContainerUI, private INativeEditOwner
{
public:
    CRichEditUI();
    ~CRichEditUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    CUIString GetText() const override;
    void SetText(LPCTSTR pstrText) override;
    // Adds text at the end and scrolls to it.
    void AppendText(LPCTSTR pstrText);
    bool IsReadOnly() const { return m_style.readOnly; }
    void SetReadOnly(bool bReadOnly);
    void SetFont(int index);
    void SetTextColor(DWORD dwColor);
    bool IsWantTab() const { return m_bWantTab; }
    void SetWantTab(bool bWantTab) { m_bWantTab = bWantTab; }

    // Selection and scrolling of the native view (nothing happens before it exists).
    void SetSel(long nStartChar, long nEndChar);
    void SetSelAll() { SetSel(0, -1); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    int GetLineCount() const;
    int GetFirstVisibleLine() const;
    void LineScroll(int nLines);
    void EndDown() override;
    void HomeUp() override;
    // The native edit window, or null before the control was first laid out in a window.
    HWND GetNativeWindow() const { return m_native.GetHWND(); }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CContainerUI::SetPos;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    void OnNativeTextChanged() override;
    void OnNativeReturn() override;
    void OnNativeFocusLost() override {}
    // Creates the native window on the first layout inside a window, and shows, hides and moves it.
    void SyncNativeWindow();
    DWORD CurrentTextColor() const;

    CNativeEditWindow m_native;
    NativeEditStyle m_style;
    bool m_bWantTab;
    int m_iFont;
    DWORD m_dwTextColor;
};

} // namespace ZelUI
