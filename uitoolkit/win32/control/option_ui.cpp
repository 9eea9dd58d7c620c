/*
 * Implements a button with a selected state, where options that share a group name on one paint
 * manager exclude each other. JoinGroup and LeaveGroup add the option to and remove it from the
 * manager's list for that name. m_pGroupManager remembers which manager holds it, and SetManager,
 * SetGroup and the destructor all go through these two methods. Selected walks that list to clear
 * the other options before it notifies, and Activate turns a click into a select or a toggle.
 * While m_bSelected is set, painting and text colour switch to the selected look.
 */
#include "option_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

COptionUI::COptionUI() : m_bSelected(false), m_pGroupManager(NULL), m_dwSelectedBkColor(0), m_dwSelectedTextColor(0) {}

// Leaving the group on destruction keeps the manager's list from holding a pointer to a destroyed
// option.
COptionUI::~COptionUI() { LeaveGroup(); }

void COptionUI::JoinGroup()
{
    // The last test stops a repeated SetManager with the same manager from adding the option to
    // its group twice.
    if (m_sGroupName.IsEmpty() || m_pManager == NULL || m_pGroupManager == m_pManager) return;
    // An option still registered with another manager leaves that group first, so it is in at most
    // one group.
    LeaveGroup();
    m_pManager->AddOptionGroup(m_sGroupName, this);
    m_pGroupManager = m_pManager;
}

void COptionUI::LeaveGroup()
{
    if (m_pGroupManager == NULL) return;
    // Removal uses the current m_sGroupName, so the name must not change before this call;
    // SetGroup leaves first for that reason.
    m_pGroupManager->RemoveOptionGroup(m_sGroupName, this);
    m_pGroupManager = NULL;
}

LPCTSTR COptionUI::GetClass() const { return _T("OptionUI"); }

LPVOID COptionUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Option")) == 0) return this;
    return CButtonUI::GetInterface(pstrName);
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    CControlUI::SetManager(pManager, pParent, bInit);
    // Taking the manager away (the builder does so while it reads attributes) keeps the membership.
    if (pManager != NULL) JoinGroup();
}

void COptionUI::SetGroup(LPCTSTR pStrGroupName)
{
    // Leave under the old name, then store the new one and join under it; a null name gives an
    // empty name, which joins nothing.
    LeaveGroup();
    m_sGroupName = pStrGroupName ? pStrGroupName : _T("");
    JoinGroup();
    Selected(m_bSelected);
}

void COptionUI::Selected(bool bSelected)
{
    // Setting the state the option already has does nothing: no notification and no repaint.
    if (m_bSelected == bSelected) return;
    m_bSelected = bSelected;
    if (m_pManager != NULL) {
        // Inside a group only selecting sends "selectchanged"; unselecting a grouped option
        // repaints it without a notification. Without a manager the flag changes with no group
        // walk and no notification.
        if (!m_sGroupName.IsEmpty()) {
            if (m_bSelected) {
                CStdPtrArray* group = m_pManager->GetOptionGroup(m_sGroupName);
                // The list may be null when no option registered the name; every entry is cast to
                // COptionUI, so group lists must hold only options.
                for (int i = 0; group != NULL && i < group->GetSize(); ++i) {
                    COptionUI* other = static_cast<COptionUI*>(group->GetAt(i));
                    // The others are cleared by writing the flag directly rather than calling
                    // Selected(false), which would notify for them too.
                    if (other != this && other->m_bSelected) {
                        other->m_bSelected = false; // silently: only the newly selected one reports
                        other->Invalidate();
                    }
                }
                m_pManager->SendNotify(this, _T("selectchanged"));
            }
        } else {
            // An ungrouped option reports both selecting and unselecting.
            m_pManager->SendNotify(this, _T("selectchanged"));
        }
    }
    Invalidate();
}

bool COptionUI::Activate()
{
    // When the base button refuses activation, the selection stays as it is.
    if (!CButtonUI::Activate()) return false;
    // A click on a grouped option only ever selects it, and clicking the one already selected
    // changes nothing because Selected returns early. An ungrouped option toggles.
    if (!m_sGroupName.IsEmpty())
        Selected(true);
    else
        Selected(!m_bSelected);
    return true;
}

void COptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("group"))
        SetGroup(pstrValue);
    else if (name == _T("selected"))
        Selected(ParseBool(pstrValue));
    else if (name == _T("selectedimage"))
        m_sSelectedImage = pstrValue;
    else if (name == _T("selectedhotimage"))
        m_sSelectedHotImage = pstrValue;
    else if (name == _T("selectedbkcolor"))
        m_dwSelectedBkColor = ParseColor(pstrValue);
    else if (name == _T("selectedtextcolor"))
        m_dwSelectedTextColor = ParseColor(pstrValue);
    else
        CButtonUI::SetAttribute(pstrName, pstrValue);
}

void COptionUI::PaintStatusImage(HDC hDC)
{
    if (m_bSelected) {
        // A colour of 0 counts as unset. The colour is drawn before any image, and it stays even
        // when the button's own images are used below.
        if (m_dwSelectedBkColor != 0) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwSelectedBkColor);
        // A selected option under the mouse prefers its hot picture; a missing image is not tried again.
        CUIString* candidates[] = {(m_uButtonState & UISTATE_HOT) ? &m_sSelectedHotImage : NULL, &m_sSelectedImage};
        // Tries the hot picture first, then the plain selected one. For example, if the option is
        // hot and its hot image fails, that image is emptied and the selected image is tried next.
        for (CUIString* image : candidates) {
            if (image == NULL || image->IsEmpty()) continue;
            if (DrawImage(hDC, *image)) {
                PaintForeImage(hDC);
                return;
            }
            // Emptying the failed string makes every later paint skip it.
            image->Empty();
        }
    }
    // Reached when the option is not selected or no selected image could be drawn.
    CButtonUI::PaintStatusImage(hDC);
}

DWORD COptionUI::StateTextColor() const
{
    // A disabled option, even a selected one, uses the button's state colour; 0 again means unset.
    if (m_bSelected && IsEnabled() && m_dwSelectedTextColor != 0) return m_dwSelectedTextColor;
    return CButtonUI::StateTextColor();
}

} // namespace ZelUI
