/*
 * CListUI keeps its header at index 0 and its body at index 1 of its own layout, and forwards item
 * storage and scrolling to the body. Inserts and removals keep m_iCurSel pointing at the same item
 * and renumber the items from the change point on, so each item's index matches its position.
 * SelectItem unselects the old item, selects the new one, scrolls to it and notifies.
 * AdoptSelection lets an item that selected itself move the index without a notification.
 * Navigation keys, from the list itself or forwarded by its items, go through MoveSelectionByKey,
 * and so does the wheel over the body when "scrollselect" is on.
 */
#include "list_ui.h"

#include "attribute_values.h"
#include "list_header_ui.h"
#include "list_navigation.h"
#include "paint_manager.h"
#include "scroll_bar_ui.h"

namespace ZelUI {

void CListBodyUI::DoEvent(TEventUI& event)
{
    // SB_LINEDOWN moves down and any other wheel value moves up; without scrollselect, or when
    // disabled, the wheel scrolls as usual.
    if (event.Type == UIEVENT_SCROLLWHEEL && m_pOwner != NULL && m_pOwner->IsScrollSelect() && IsEnabled()) {
        m_pOwner->MoveSelectionByKey(event.wParam == SB_LINEDOWN ? VK_DOWN : VK_UP);
        return;
    }
    CVerticalLayoutUI::DoEvent(event);
}

// The header is created here and AddAt only replaces it with a non-NULL control, so SetPos and
// SetAttribute use m_pHeader without a check.
CListUI::CListUI() : m_iCurSel(-1), m_bHeaderHidden(false), m_pHeader(new CListHeaderUI), m_pList(new CListBodyUI(this))
{
    CVerticalLayoutUI::AddAt(m_pHeader, 0);
    CVerticalLayoutUI::AddAt(m_pList, 1);
}

LPCTSTR CListUI::GetClass() const { return _T("ListUI"); }

LPVOID CListUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("List")) == 0) return this;
    // Both names return the IListOwnerUI base; static_cast to that second base adjusts the
    // pointer, so it can differ from this.
    if (_tcscmp(pstrName, _T("IList")) == 0 || _tcscmp(pstrName, _T("IListOwner")) == 0)
        return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(pstrName);
}

UINT CListUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

CControlUI* CListUI::GetItemAt(int iIndex) const { return m_pList->GetItemAt(iIndex); }
int CListUI::GetItemIndex(CControlUI* pControl) const { return m_pList->GetItemIndex(pControl); }
int CListUI::GetCount() const { return m_pList->GetCount(); }

bool CListUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CListUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (pControl == NULL) return false;
    // A header element replaces the list's header; everything else is an item of the body.
    if (pControl->GetInterface(_T("ListHeader")) != NULL) {
        if (m_pHeader != NULL) CVerticalLayoutUI::Remove(m_pHeader);
        m_pHeader = static_cast<CListHeaderUI*>(pControl);
        if (!m_sHeaderBkImage.IsEmpty()) m_pHeader->SetBkImage(m_sHeaderBkImage);
        return CVerticalLayoutUI::AddAt(pControl, 0);
    }
    if (!m_pList->AddAt(pControl, iIndex)) return false;
    // Controls that are not list items go into the body without an owner or an index.
    if (IListItemUI* item = static_cast<IListItemUI*>(pControl->GetInterface(_T("ListItem")))) item->SetOwner(this);
    Renumber(iIndex);
    // The selected item moves with the insert: inserting at 2 with selection 3 (or 2) makes it 4
    // (or 3), while selection 1 stays.
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    return true;
}

bool CListUI::Remove(CControlUI* pControl)
{
    const int index = GetItemIndex(pControl);
    return index >= 0 && RemoveAt(index);
}

bool CListUI::RemoveAt(int iIndex)
{
    if (!m_pList->RemoveAt(iIndex)) return false;
    Renumber(iIndex);
    // Removing the selected item clears the selection without a notification; with selection 4,
    // removing item 2 makes it 3.
    if (m_iCurSel == iIndex)
        m_iCurSel = -1;
    else if (m_iCurSel > iIndex)
        --m_iCurSel;
    return true;
}

void CListUI::RemoveAll()
{
    // No renumbering is needed, as no items remain.
    m_iCurSel = -1;
    m_pList->RemoveAll();
}

void CListUI::Renumber(int from)
{
    // A negative starting index begins at 0.
    for (int i = from < 0 ? 0 : from; i < GetCount(); ++i)
        if (IListItemUI* item = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface(_T("ListItem"))))
            item->SetIndex(i);
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus)
{
    // Selecting the current index again does nothing and sends nothing.
    if (iIndex == m_iCurSel) return true;
    const int previous = m_iCurSel;
    if (m_iCurSel >= 0) {
        if (IListItemUI* item = static_cast<IListItemUI*>(GetItemAt(m_iCurSel)->GetInterface(_T("ListItem"))))
            item->Select(false);
        // The old selection is cleared first, so when the new item cannot be selected (negative,
        // out of range, not a list item, or refusing), nothing is selected, no "itemselect" is
        // sent and the result is false; SelectItem(-1) is how the selection is cleared.
        m_iCurSel = -1;
    }
    if (iIndex < 0) return false;
    CControlUI* control = GetItemAt(iIndex);
    if (control == NULL) return false;
    IListItemUI* item = static_cast<IListItemUI*>(control->GetInterface(_T("ListItem")));
    if (item == NULL || !item->Select(true)) return false;
    m_iCurSel = iIndex;
    m_pList->EnsureVisible(control);
    if (bTakeFocus) control->SetFocus();
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("itemselect"), m_iCurSel, previous);
    return true;
}

void CListUI::AdoptSelection(int iIndex)
{
    // Indices without an item are ignored. AdoptSelection only moves the index and unselects the
    // old item, without scrolling or notifying.
    if (iIndex == m_iCurSel || GetItemAt(iIndex) == NULL) return;
    const int previous = m_iCurSel;
    m_iCurSel = iIndex;
    if (CControlUI* old = GetItemAt(previous))
        if (IListItemUI* item = static_cast<IListItemUI*>(old->GetInterface(_T("ListItem")))) item->Select(false);
}

int CListUI::RowsPerPage() const
{
    // The page size comes from the height of the selected row, or of the first row: a 200-pixel
    // body with 24-pixel rows gives 8. With no row or a zero height it is 1.
    const CControlUI* row = GetItemAt(m_iCurSel >= 0 ? m_iCurSel : 0);
    const long rowHeight = row != NULL ? row->GetPos().bottom - row->GetPos().top : 0;
    const RECT& view = m_pList->GetPos();
    if (rowHeight <= 0) return 1;
    return static_cast<int>((view.bottom - view.top) / rowHeight);
}

bool CListUI::MoveSelectionByKey(TCHAR key)
{
    ListKey listKey;
    switch (key) {
    case VK_UP:
        listKey = ListKey::Up;
        break;
    case VK_DOWN:
        listKey = ListKey::Down;
        break;
    case VK_PRIOR:
        listKey = ListKey::PageUp;
        break;
    case VK_NEXT:
        listKey = ListKey::PageDown;
        break;
    case VK_HOME:
        listKey = ListKey::Home;
        break;
    case VK_END:
        listKey = ListKey::End;
        break;
    default:
        return false;
    }
    int target = ListKeyTarget(listKey, m_iCurSel, GetCount(), RowsPerPage());
    // A negative target leaves the selection alone but still counts the key as handled.
    if (target < 0) return true;
    // Rows that cannot be selected (hidden, disabled) are passed over in the direction of travel.
    const bool backwards = listKey == ListKey::Up || listKey == ListKey::PageUp || listKey == ListKey::End;
    const int step = backwards ? -1 : 1;
    for (int i = target; i >= 0 && i < GetCount(); i += step) {
        CControlUI* row = GetItemAt(i);
        if (row->IsVisible() && row->IsEnabled() && row->GetInterface(_T("ListItem")) != NULL) {
            if (i != m_iCurSel) SelectItem(i, true);
            return true;
        }
    }
    // When no selectable row lies in that direction, the selection stays and the key is still
    // consumed.
    return true;
}

bool CListUI::HandleItemKey(TEventUI& event)
{
    // Items forward keys here; false for anything that is not a navigation key.
    return event.Type == UIEVENT_KEYDOWN && IsEnabled() && MoveSelectionByKey(event.chKey);
}

void CListUI::DoEvent(TEventUI& event)
{
    // Keys that are not navigation keys go to the base layout.
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled() && MoveSelectionByKey(event.chKey)) return;
    CVerticalLayoutUI::DoEvent(event);
}

void CListUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    // An empty or hidden header takes no room.
    m_pHeader->SetInternVisible(!m_bHeaderHidden && m_pHeader->GetCount() > 0);
    CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
    // This runs after the layout has placed the body and its scroll bar, so the bar's visibility
    // and width are current.
    AlignHeaderWithRows();
}

void CListUI::AlignHeaderWithRows()
{
    const CScrollBarUI* bar = m_pList->GetVerticalScrollBar();
    // The reserve is the bar's width while it shows and 0 otherwise. Example: a 17-pixel bar
    // appears with a skin inset of 4, so the right inset becomes 4 + 17 = 21; when the bar goes,
    // it becomes 21 + (0 - 17) = 4.
    const long reserve = bar != NULL && bar->IsVisible() ? bar->GetPos().right - bar->GetPos().left : 0;
    // While the header is hidden the stored reserve is not updated, so the difference is applied
    // once it shows again.
    if (reserve == m_headerScrollReserve || !m_pHeader->IsVisible()) return;
    // The skin's own inset stays; only the part this list added is replaced.
    RECT inset = m_pHeader->GetInset();
    inset.right += reserve - m_headerScrollReserve;
    m_headerScrollReserve = reserve;
    m_pHeader->SetInset(inset);
    // The header is laid out again at its current place so its columns use the new inset.
    m_pHeader->SetPos(m_pHeader->GetPos(), false);
}

// The list's own attributes are checked first and the scroll bar attributes go to the body;
// "item..." attributes then restyle the rows, and anything else goes to the base layout.
void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    // Any value other than "hidden" shows the header again at the next SetPos.
    if (_tcscmp(pstrName, _T("header")) == 0)
        m_bHeaderHidden = _tcscmp(pstrValue, _T("hidden")) == 0;
    else if (_tcscmp(pstrName, _T("headerbkimage")) == 0) {
        // Kept so that a header added later gets the same image.
        m_sHeaderBkImage = pstrValue;
        m_pHeader->SetBkImage(pstrValue);
    } else if (_tcscmp(pstrName, _T("scrollselect")) == 0)
        SetScrollSelect(ParseBool(pstrValue));
    else if (_tcscmp(pstrName, _T("multiexpanding")) == 0)
        SetMultiExpanding(ParseBool(pstrValue));
    else if (_tcscmp(pstrName, _T("vscrollbar")) == 0 || _tcscmp(pstrName, _T("hscrollbar")) == 0 ||
             _tcscmp(pstrName, _T("vscrollbarstyle")) == 0 || _tcscmp(pstrName, _T("hscrollbarstyle")) == 0)
        m_pList->SetAttribute(pstrName, pstrValue);
    else if (SetListItemLookAttribute(m_itemLook, pstrName, pstrValue))
        Invalidate();
    else
        CVerticalLayoutUI::SetAttribute(pstrName, pstrValue);
}

// All scrolling members below forward to the body, so the header never scrolls away.
SIZE CListUI::GetScrollPos() const { return m_pList->GetScrollPos(); }
SIZE CListUI::GetScrollRange() const { return m_pList->GetScrollRange(); }
void CListUI::SetScrollPos(SIZE szPos) { m_pList->SetScrollPos(szPos); }
void CListUI::LineUp() { m_pList->LineUp(); }
void CListUI::LineDown() { m_pList->LineDown(); }
void CListUI::PageUp() { m_pList->PageUp(); }
void CListUI::PageDown() { m_pList->PageDown(); }
void CListUI::HomeUp() { m_pList->HomeUp(); }
void CListUI::EndDown() { m_pList->EndDown(); }
void CListUI::LineLeft() { m_pList->LineLeft(); }
void CListUI::LineRight() { m_pList->LineRight(); }
void CListUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal)
{
    m_pList->EnableScrollBar(bEnableVertical, bEnableHorizontal);
}
CScrollBarUI* CListUI::GetVerticalScrollBar() const { return m_pList->GetVerticalScrollBar(); }
CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return m_pList->GetHorizontalScrollBar(); }

} // namespace ZelUI
