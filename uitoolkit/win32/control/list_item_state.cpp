#include "list_item_state.h"

#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

namespace {
// Until list item colours arrive with the list's attributes, selected and hot items get these.
const DWORD kSelectedColor = 0xFFC1E3FF;
const DWORD kHotColor = 0xFFE9F5FF;
} // namespace

void CListItemState::SetOwner(CControlUI* pOwner)
{
    m_pOwner = pOwner ? static_cast<IListOwnerUI*>(pOwner->GetInterface(_T("IListOwner"))) : NULL;
}

void CListItemState::SelectThroughOwner(CControlUI& self)
{
    if (m_pOwner != NULL)
        m_pOwner->SelectItem(m_iIndex, true);
    else
        Select(true);
}

bool CListItemState::SetSelectedState(CControlUI& self, bool bSelect)
{
    if (!self.IsEnabled()) return false;
    m_bSelected = bSelect;
    self.Invalidate();
    return true;
}

bool CListItemState::ActivateItem(CControlUI& self)
{
    if (!self.IsVisible() || !self.IsEnabled()) return false;
    if (self.GetManager() != NULL) self.GetManager()->SendNotify(&self, _T("itemactivate"));
    return true;
}

void CListItemState::PaintItemState(CControlUI& self, HDC hDC, bool hot) const
{
    if (m_bSelected)
        CRenderEngine::DrawColor(hDC, self.GetPos(), kSelectedColor);
    else if (hot)
        CRenderEngine::DrawColor(hDC, self.GetPos(), kHotColor);
}

bool CListItemState::HandleItemEvent(CControlUI& self, TEventUI& event, bool& hot)
{
    CPaintManagerUI* manager = self.GetManager();
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        if (!self.IsEnabled()) return true;
        // "itemclick" comes before the selection's "itemselect".
        if (manager) manager->SendNotify(&self, _T("itemclick"), event.Type == UIEVENT_RBUTTONDOWN ? WM_RBUTTONDOWN : 0);
        SelectThroughOwner(self);
        self.Invalidate();
        return true;
    case UIEVENT_DBLCLICK:
        if (self.IsEnabled()) self.Activate();
        return true;
    case UIEVENT_KEYDOWN:
        if (self.IsEnabled() && event.chKey == VK_RETURN) self.Activate();
        return true;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
        hot = event.Type == UIEVENT_MOUSEENTER && self.IsEnabled();
        self.Invalidate();
        return true;
    default:
        return false;
    }
}

} // namespace ZelUI
