/*
 * Gives list items their shared behaviour. An item finds its owner through the owner's
 * "IListOwner" interface and selects itself through that owner, so the owner keeps a single
 * current index. It paints its background, image and bottom line from the owner's ListItemLook,
 * and turns mouse and key events into "itemclick", selection, activation and the hot flag. The
 * caller owns the hot flag: HandleItemEvent updates it by reference, and the painting and colour
 * methods read it by value. Without an owner or its look, an item still selects itself, and
 * painting falls back to fixed colours for the selected and hot states.
 */
#include "list_item_state.h"

#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

namespace {
// Selected and hot items get these when their owner names no colour for the state.
const DWORD kSelectedColor = 0xFFC1E3FF;
const DWORD kHotColor = 0xFFE9F5FF;
} // namespace

void CListItemState::SetOwner(CControlUI* pOwner)
{
    // m_pOwner stays NULL when pOwner is NULL or does not answer "IListOwner", and every later use
    // of the owner checks for that.
    m_pOwner = pOwner ? static_cast<IListOwnerUI*>(pOwner->GetInterface(_T("IListOwner"))) : NULL;
}

// Through the owner, the previous item is unselected and "itemselect" is sent; an item without an
// owner only marks itself.
void CListItemState::SelectThroughOwner(CControlUI& self)
{
    if (m_pOwner != NULL)
        m_pOwner->SelectItem(m_iIndex, true);
    else
        Select(true);
}

bool CListItemState::SetSelectedState(CControlUI& self, bool bSelect)
{
    // A disabled item keeps its state and reports false.
    if (!self.IsEnabled()) return false;
    m_bSelected = bSelect;
    self.Invalidate();
    // The GetCurSel check means the owner hears of the selection only when its current index
    // differs, so it takes this index without another notification.
    if (bSelect && m_pOwner != NULL && m_pOwner->GetCurSel() != m_iIndex) m_pOwner->AdoptSelection(m_iIndex);
    return true;
}

bool CListItemState::ActivateItem(CControlUI& self)
{
    // Hidden or disabled items send no "itemactivate" and report false.
    if (!self.IsVisible() || !self.IsEnabled()) return false;
    if (self.GetManager() != NULL) self.GetManager()->SendNotify(&self, _T("itemactivate"));
    return true;
}

const ListItemLook* CListItemState::OwnerLook() const { return m_pOwner != NULL ? m_pOwner->GetItemLook() : NULL; }

void CListItemState::PaintItemState(CControlUI& self, HDC hDC, bool hot) const
{
    const ListItemLook* look = OwnerLook();
    if (look == NULL) {
        if (m_bSelected)
            CRenderEngine::DrawColor(hDC, self.GetPos(), kSelectedColor);
        else if (hot)
            CRenderEngine::DrawColor(hDC, self.GetPos(), kHotColor);
        return;
    }
    // ForState returns a reference to one of the look's four members, so the address comparisons
    // below tell which state was chosen.
    const ItemStateLook& state = look->ForState(self.IsEnabled(), m_bSelected, hot);
    DWORD bk = state.bkColor;
    // Selected and hot rows stay visible even when the skin names no colour for them.
    if (bk == 0 && &state == &look->selected) bk = kSelectedColor;
    if (bk == 0 && &state == &look->hot) bk = kHotColor;
    // With altBk, normal rows at even indices get no background, so rows 1, 3, 5 show the normal
    // colour and rows 0, 2, 4 do not.
    if (&state == &look->normal && look->altBk && m_iIndex % 2 == 0) bk = 0;
    if (bk != 0) CRenderEngine::DrawColor(hDC, self.GetPos(), bk);
    // A state without an image falls back to the normal image.
    const CUIString& image = !state.image.IsEmpty() ? state.image : look->normal.image;
    if (!image.IsEmpty()) self.DrawImage(hDC, image);
    if (look->lineColor != 0) {
        const RECT& rc = self.GetPos();
        // The separator is a strip one pixel high at the bottom edge: with bottom 40, it covers
        // rows 39 to 40.
        CRenderEngine::DrawColor(hDC, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, look->lineColor);
    }
}

DWORD CListItemState::ItemTextColor(const CControlUI& self, bool hot, DWORD ownColor) const
{
    const ListItemLook* look = OwnerLook();
    if (look == NULL) return ownColor;
    const DWORD stateColor = look->ForState(self.IsEnabled(), m_bSelected, hot).textColor;
    // The owner's state colour wins only for selected, hot or disabled items. A normal item keeps
    // ownColor when it is not 0, so the look's normal text colour only fills in for items without
    // a colour of their own.
    if (stateColor != 0 && (m_bSelected || hot || !self.IsEnabled())) return stateColor;
    return ownColor != 0 ? ownColor : look->normal.textColor;
}

bool CListItemState::HandleItemEvent(CControlUI& self, TEventUI& event, bool& hot)
{
    CPaintManagerUI* manager = self.GetManager();
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        // Presses on a disabled item are consumed without a notification or a selection.
        if (!self.IsEnabled()) return true;
        // "itemclick" comes before the selection's "itemselect".
        if (manager)
            manager->SendNotify(&self, _T("itemclick"), event.Type == UIEVENT_RBUTTONDOWN ? WM_RBUTTONDOWN : 0);
        SelectThroughOwner(self);
        self.Invalidate();
        return true;
    case UIEVENT_DBLCLICK:
        if (self.IsEnabled()) self.Activate();
        return true;
    case UIEVENT_KEYDOWN:
        // Only an enabled item reacts to Return; any other key, and Return on a disabled item,
        // goes to the owner, and the event counts as consumed either way.
        if (self.IsEnabled() && event.chKey == VK_RETURN) {
            self.Activate();
            return true;
        }
        // Arrows and the page keys move through the owner's rows.
        if (m_pOwner != NULL) m_pOwner->HandleItemKey(event);
        return true;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
        // The item is hot only after an enter while enabled; a leave always clears it.
        hot = event.Type == UIEVENT_MOUSEENTER && self.IsEnabled();
        self.Invalidate();
        return true;
    default:
        // False lets the calling item hand the event to its base class.
        return false;
    }
}

} // namespace ZelUI
