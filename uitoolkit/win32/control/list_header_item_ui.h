// CListHeaderItemUI: one column title of a list header. It paints its state image and its text, and its
// sizing separator at the right edge (or the left, for a negative "sepwidth") can be dragged to change the
// column's width. A click elsewhere sends "headerclick".
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CListHeaderItemUI : public CControlUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(TEventUI& event) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

    UINT GetTextStyle() const { return m_uTextStyle; }

private:
    // The separator's strip of the item, empty when the item has none.
    RECT SeparatorRect() const;
    void DragSeparatorTo(const POINT& pt);

    UINT m_uButtonState = 0;
    bool m_bDragable = true;
    int m_iSepWidth = 4;
    POINT m_ptLastMouse = {0, 0};
    UINT m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DWORD m_dwTextColor = 0;
    int m_iFont = -1;
    RECT m_rcTextPadding = {0, 0, 0, 0};
    bool m_bShowHtml = false;
    CUIString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sSepImage;
};

} // namespace ZelUI
