// CListUI: a vertical layout holding a header (CListHeaderUI) and a body (CListBodyUI) with the items.
// Items added to the list go into the body and learn their index and owner; selecting an item by index
// unselects the previous one and sends "itemselect" with the new and the previous index.
#pragma once

#include "list_interfaces.h"
#include "vertical_layout_ui.h"

namespace ZelUI {

class CListHeaderUI;

class CListUI;

class CListBodyUI : public CVerticalLayoutUI
{
public:
    explicit CListBodyUI(CListUI* pOwner = NULL) : m_pOwner(pOwner) {}
    LPCTSTR GetClass() const override { return _T("ListBodyUI"); }
    // With the list's "scrollselect", the wheel moves the selection instead of the rows.
    void DoEvent(TEventUI& event) override;

private:
    CListUI* m_pOwner;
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
    void AdoptSelection(int iIndex) override;
    bool HandleItemKey(TEventUI& event) override;
    void DoEvent(TEventUI& event) override;

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CVerticalLayoutUI::SetPos;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    bool IsScrollSelect() const { return m_bScrollSelect; }
    void SetScrollSelect(bool bScrollSelect) { m_bScrollSelect = bScrollSelect; }
    // Several expanded items at once; kept for the skin's list elements that expand.
    bool IsMultiExpanding() const { return m_bMultiExpanding; }
    void SetMultiExpanding(bool bMultiExpanding) { m_bMultiExpanding = bMultiExpanding; }
    // Selects the row the navigation key leads to (the nearest selectable one), as a click would.
    bool MoveSelectionByKey(TCHAR key);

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
    int RowsPerPage() const;

    int m_iCurSel;
    bool m_bHeaderHidden;
    long m_headerScrollReserve = 0;
    CListHeaderUI* m_pHeader;
    CListBodyUI* m_pList;
    ListItemLook m_itemLook;
    CUIString m_sHeaderBkImage;
    bool m_bScrollSelect = false;
    bool m_bMultiExpanding = false;
};

} // namespace ZelUI
