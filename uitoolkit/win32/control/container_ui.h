// CContainerUI: a control that owns children through its container interface ("IContainer"). It passes
// the manager down, searches its children, paints them clipped to itself, and places floating children by
// the float rule; the layouts derived from it decide where the other children go. It also owns the optional
// vertical and horizontal scroll bars: their ranges come from the size the children need, and the
// scroll position shifts the children within the inner rectangle.
#pragma once

#include "control_ui.h"
#include "std_ptr_array.h"

namespace ZelUI {

class IContainerUI
{
public:
    virtual ~IContainerUI() = default;
    virtual CControlUI* GetItemAt(int iIndex) const = 0;
    virtual int GetItemIndex(CControlUI* pControl) const = 0;
    virtual bool SetItemIndex(CControlUI* pControl, int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual bool Add(CControlUI* pControl) = 0;
    virtual bool AddAt(CControlUI* pControl, int iIndex) = 0;
    virtual bool Remove(CControlUI* pControl) = 0;
    virtual bool RemoveAt(int iIndex) = 0;
    virtual void RemoveAll() = 0;
};

class CScrollBarUI;

class CContainerUI : public CControlUI, public IContainerUI
{
public:
    CContainerUI();
    ~CContainerUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    CControlUI* GetItemAt(int iIndex) const override;
    int GetItemIndex(CControlUI* pControl) const override;
    bool SetItemIndex(CControlUI* pControl, int iIndex) override;
    int GetCount() const override;
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl) override;
    bool RemoveAt(int iIndex) override;
    void RemoveAll() override;

    void SetAutoDestroy(bool bAuto) { m_bAutoDestroy = bAuto; }
    void SetDelayedDestroy(bool bDelayed) { m_bDelayedDestroy = bDelayed; }
    RECT GetInset() const { return m_rcInset; }
    void SetInset(RECT rcInset);
    int GetChildPadding() const { return m_iChildPadding; }
    void SetChildPadding(int iPadding);
    bool IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
    void SetMouseChildEnabled(bool bEnable = true) { m_bMouseChildEnabled = bEnable; }

    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetMouseEnabled(bool bEnable = true) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    CControlUI* FindSubControl(LPCTSTR pstrSubControlName);

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CControlUI::SetPos;
    void DoEvent(TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

    // Scrolling. Positions are clamped into [0, range]; a range of 0 means the content fits.
    virtual SIZE GetScrollPos() const;
    virtual SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE szPos);
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();
    virtual void LineLeft();
    virtual void LineRight();
    virtual void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
    virtual CScrollBarUI* GetVerticalScrollBar() const { return m_pVerticalScrollBar; }
    virtual CScrollBarUI* GetHorizontalScrollBar() const { return m_pHorizontalScrollBar; }
    // Scrolls as little as needed to show a child whose rectangle is already laid out.
    void EnsureVisible(CControlUI* pControl);

    // Places a floating child relative to this container's rectangle.
    void SetFloatPos(int iIndex);

    // The container's own children. Classes such as the list keep their items in an inner container and
    // answer GetItemAt for those; layout, painting and search always walk the real children.
    int GetChildCount() const { return m_items.GetSize(); }
    CControlUI* GetChildAt(int iIndex) const { return static_cast<CControlUI*>(m_items.GetAt(iIndex)); }

protected:
    // The rectangle children are laid out in: the control's rectangle less the inset.
    RECT InnerRect() const;
    // This container's own scrolling (the public operations may forward to an inner container, as the
    // list does to its body; layout and painting always use these).
    SIZE OwnScrollPos() const;
    SIZE OwnScrollRange() const;
    void SetOwnScrollPos(SIZE szPos);
    // The inner rectangle less the visible scroll bars: what the children are seen through.
    RECT ViewRect() const;
    // Places the children in content (the view shifted by the scroll position and widened by the
    // scroll range across the axis that scrolls) and returns the size they need. The plain container
    // gives every child the whole content rectangle.
    virtual SIZE PlaceChildren(const RECT& content);
    // Sets ranges and visibility of the scroll bars for the needed size; true when a bar appeared or
    // went, so the room for the children changed.
    bool UpdateScrollBars(SIZE szNeeded);
    void PlaceScrollBars();

    CStdPtrArray m_items;
    RECT m_rcInset;
    int m_iChildPadding;
    bool m_bAutoDestroy;
    bool m_bDelayedDestroy;
    bool m_bMouseChildEnabled;
    CScrollBarUI* m_pVerticalScrollBar;
    CScrollBarUI* m_pHorizontalScrollBar;
    CUIString m_sVerticalScrollBarStyle;
    CUIString m_sHorizontalScrollBarStyle;
};

} // namespace ZelUI
