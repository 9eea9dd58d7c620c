// CDateTimeUI: a date field. It shows its date as text ("2026-12-12"); a click opens the system's date
// picker (SysDateTimePick32) over the control, where the user changes the date with the keyboard or the
// drop-down calendar. Each change updates the text and sends "datetime"; the picker closes when it loses
// the focus (and its calendar is not open) or on Return or Escape.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CDateTimeUI : public CLabelUI
{
public:
    CDateTimeUI();
    ~CDateTimeUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    SYSTEMTIME& GetTime() { return m_sysTime; }
    void SetTime(SYSTEMTIME* pst);
    void SetReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // The open picker window, or null.
    HWND GetNativeWindow() const { return m_hwndPicker; }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CLabelUI::SetPos;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    static LRESULT CALLBACK PickerProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OpenPicker();
    void ClosePicker();
    void TakePickerTime();
    void UpdateText();

    SYSTEMTIME m_sysTime;
    bool m_bReadOnly = false;
    HWND m_hwndPicker = NULL;
    WNDPROC m_pickerDefaultProc = NULL;
};

} // namespace ZelUI
