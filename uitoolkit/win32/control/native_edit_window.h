// CNativeEditWindow: the system EDIT child window that the edit and rich edit controls put over their
// rectangle for real typing (caret, selection, clipboard, input methods). It is subclassed to report text
// changes, Return and the loss of the keyboard focus to its owner, to answer the colour messages the paint
// manager reflects to it, and to give Ctrl+A and Ctrl+C their usual meaning.
//
// The loss of focus is reported only after the focus change has settled (through a message the window
// posts to itself): a focus move that comes straight back, as when the paint manager briefly takes the
// focus for a click on the control, reports nothing, and the owner may destroy the window from the report
// without re-entering the focus change that caused it.
#pragma once

#include "ui_base.h"

#include <string>

namespace ZelUI {

class INativeEditOwner
{
public:
    virtual ~INativeEditOwner() = default;
    virtual void OnNativeTextChanged() = 0;
    virtual void OnNativeReturn() = 0;
    virtual void OnNativeFocusLost() = 0;
};

struct NativeEditStyle
{
    bool multiline = false;
    bool password = false;
    bool readOnly = false;
    bool numberOnly = false;
    bool verticalScroll = false;
    bool horizontalScroll = false;
    bool wantReturn = false; // multi-line only: Return makes a new line instead of "return"
    UINT align = ES_LEFT;    // ES_LEFT, ES_CENTER or ES_RIGHT
    UINT maxChar = 0;        // 0: the system's largest limit
};

class CNativeEditWindow
{
public:
    explicit CNativeEditWindow(INativeEditOwner* owner);
    ~CNativeEditWindow();
    CNativeEditWindow(const CNativeEditWindow&) = delete;
    CNativeEditWindow& operator=(const CNativeEditWindow&) = delete;

    bool Create(HWND parent, const RECT& rc, const NativeEditStyle& style, HFONT font, LPCTSTR text);
    void Destroy();
    HWND GetHWND() const { return m_hWnd; }
    bool IsAlive() const { return m_hWnd != NULL; }

    void Move(const RECT& rc);
    void Show(bool show);
    void SetColors(DWORD textColor, DWORD backColor);
    void SetMaxChar(UINT maxChar);
    // Replaces the text without reporting a change (the owner set it).
    void SetText(LPCTSTR text);
    std::wstring GetText() const;
    void SelectAll();
    void ScrollToEnd();

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
    HBRUSH ColourDc(HDC dc);

    INativeEditOwner* m_owner;
    HWND m_hWnd;
    WNDPROC m_originalProc;
    HBRUSH m_backBrush;
    DWORD m_textColor;
    DWORD m_backColor;
    bool m_multiline;
    bool m_wantReturn;
    bool m_settingText;
};

} // namespace ZelUI
