// CComboDropWindow: the pop-up window a combo's items drop down in. It borrows the combo's items into a
// scrolling vertical layout of its own paint manager, selects through the combo (click, Up, Down), and
// closes on a click on an item, Return, Escape or when it loses the focus; closing gives the items back.
#pragma once

#include "paint_manager.h"
#include "window_wnd.h"

namespace ZelUI {

class CComboUI;
class CVerticalLayoutUI;

class CComboDropWindow : public CWindowWnd
{
public:
    // Opens below the combo (above it when there is no room below); deletes itself when closed.
    static CComboDropWindow* Open(CComboUI* pOwner);
    // Closes at once, returning the items before the call returns.
    void CloseNow();
    // Shows the item at that index (after a selection by keyboard).
    void ShowItem(int iIndex);

protected:
    LPCTSTR GetWindowClassName() const override { return _T("ZelUIComboDrop"); }
    UINT GetClassStyle() const override { return CS_DBLCLKS | CS_DROPSHADOW; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    explicit CComboDropWindow(CComboUI* pOwner);
    ~CComboDropWindow() override;
    void BuildContent();
    void ReturnItems();
    RECT PlaceBelowOwner() const;

    CComboUI* m_pOwner;
    CPaintManagerUI m_pm;
    CVerticalLayoutUI* m_pLayout;
    bool m_bItemsReturned;
};

} // namespace ZelUI
