// CScrollBarUI: a vertical or horizontal scroll bar with two arrow buttons, a rail and a thumb. A bar owned
// by a container scrolls that container; a bar on its own keeps its position and sends "scroll" when it
// changes. Arrows and the rail repeat while held; the thumb follows the mouse while dragged. Parts without
// an image are drawn in plain colours.
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CContainerUI;

class CScrollBarUI : public CControlUI
{
public:
    CScrollBarUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    CContainerUI* GetOwner() const { return m_pOwner; }
    void SetOwner(CContainerUI* pOwner) { m_pOwner = pOwner; }

    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool bHorizontal = true);
    int GetScrollRange() const { return m_nRange; }
    void SetScrollRange(int nRange);
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int nPos);
    int GetLineSize() const { return m_nLineSize; }
    void SetLineSize(int nSize) { m_nLineSize = nSize > 0 ? nSize : 1; }
    // The pixels the bar's view shows (the owner's inner size along the bar); sizes the thumb.
    void SetPageSize(int nPage);
    bool IsShowButton1() const { return m_bShowButton1; }
    void SetShowButton1(bool bShow);
    bool IsShowButton2() const { return m_bShowButton2; }
    void SetShowButton2(bool bShow);

    // Moves the position by lines or pages, through the owner when there is one.
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();

    RECT GetThumbRect() const { return m_rcThumb; }
    RECT GetButton1Rect() const { return m_rcButton1; }
    RECT GetButton2Rect() const { return m_rcButton2; }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CControlUI::SetPos;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

private:
    enum Part { kNone, kButton1, kButton2, kThumb, kRailBefore, kRailAfter };
    // The four looks of one part: normal, hot, pushed, disabled.
    struct PartImages
    {
        CUIString normal, hot, pushed, disabled;
    };

    Part HitPart(POINT pt) const;
    void RunPartAction(Part part);
    void MoveTo(int nPos);
    void LayoutParts();
    void PaintPart(HDC hDC, const RECT& rc, PartImages& images, Part part, DWORD fallback);
    void PaintArrow(HDC hDC, const RECT& rc, bool first) const;
    bool SetPartImage(LPCTSTR pstrName, LPCTSTR pstrValue);

    CContainerUI* m_pOwner;
    bool m_bHorizontal;
    int m_nRange;
    int m_nScrollPos;
    int m_nLineSize;
    int m_nPageSize;
    bool m_bShowButton1;
    bool m_bShowButton2;
    RECT m_rcButton1;
    RECT m_rcButton2;
    RECT m_rcThumb;
    RECT m_rcRail;
    Part m_hotPart;
    Part m_pushedPart;
    POINT m_ptDragStart;
    int m_nDragStartThumb;
    PartImages m_button1, m_button2, m_thumb, m_rail, m_bk;
};

} // namespace ZelUI
