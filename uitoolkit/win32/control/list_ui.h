// CListUI: a vertical layout holding a header (CListHeaderUI) and a body (CListBodyUI) with the items.
// Items added to the list go into the body and learn their index and owner; selecting an item by index
// unselects the previous one and sends "itemselect" with the new and the previous index.
#pragma once

#include "list_interfaces.h"
#include "vertical_layout_ui.h"

namespace ZelUI {

class CListHeaderUI;

class CListBodyUI : public CVerticalLayoutUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListBodyUI"); }
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI
{
public:
    CListUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    CListHeaderUI* GetHeader() const { return m_pHeader; }
    CContainerUI* GetList() const { return m_pList; }

    CControlUI* GetItemAt(int iIndex) const override;
    int GetItemIndex(CControlUI* pControl) const override;
    int GetCount() const override;
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl) override;
    bool RemoveAt(int iIndex) override;
    void RemoveAll() override;

    int GetCurSel() const override { return m_iCurSel; }
    const ListItemLook* GetItemLook() const override { return &m_itemLook; }
    bool SelectItem(int iIndex, bool bTakeFocus = false) override;

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CVerticalLayoutUI::SetPos;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

    // The body scrolls, not the list with its header.
    SIZE GetScrollPos() const override;
    SIZE GetScrollRange() const override;
    void SetScrollPos(SIZE szPos) override;
    void LineUp() override;
    void LineDown() override;
    void PageUp() override;
    void PageDown() override;
    void HomeUp() override;
    void EndDown() override;
    void LineLeft() override;
    void LineRight() override;
    void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false) override;
    CScrollBarUI* GetVerticalScrollBar() const override;
    CScrollBarUI* GetHorizontalScrollBar() const override;

private:
    // Keeps the header's columns above the rows: while the rows show a vertical scroll bar, the header
    // leaves the same strip free on its right.
    void AlignHeaderWithRows();

    void Renumber(int from);

    int m_iCurSel;
    bool m_bHeaderHidden;
    long m_headerScrollReserve = 0;
    CListHeaderUI* m_pHeader;
    CListBodyUI* m_pList;
    ListItemLook m_itemLook;
};

} // namespace ZelUI
