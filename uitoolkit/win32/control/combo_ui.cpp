/*
 * Implements the combo box on top of the container. The items are container children that are also
 * list items owned by the combo, and m_iCurSel follows the chosen index through inserts and
 * removals. Activate opens a CComboDropWindow that borrows the items until it closes. Every change
 * to the item set first closes an open drop-down, so the window never holds items while the list
 * changes. Only the box is painted here: its state image and the selected item's text.
 */
#include "combo_ui.h"

#include "attribute_values.h"
#include "combo_drop_window.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

namespace {
// Null for a null control or one without the ListItem interface.
IListItemUI* AsListItem(CControlUI* control)
{
    return control != NULL ? static_cast<IListItemUI*>(control->GetInterface(_T("ListItem"))) : NULL;
}
} // namespace

CComboUI::CComboUI()
    : m_iCurSel(-1), m_bHot(false), m_bPushed(false),
      m_pDropWindow(NULL), m_szDropBox{0, 150}, m_rcTextPadding{4, 0, 4, 0}
{}

// Closing first returns the items, so the container's destructor finds them among its children.
CComboUI::~CComboUI() { CloseDropDown(); }

LPCTSTR CComboUI::GetClass() const { return _T("ComboUI"); }

LPVOID CComboUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Combo")) == 0) return static_cast<CComboUI*>(this);
    if (_tcscmp(pstrName, _T("IListOwner")) == 0) return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(pstrName);
}

// A disabled combo leaves the tab order.
UINT CComboUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP : 0; }

CUIString CComboUI::GetText() const
{
    CControlUI* selected = GetItemAt(m_iCurSel);
    return selected != NULL ? selected->GetText() : CUIString();
}

bool CComboUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CComboUI::AddAt(CControlUI* pControl, int iIndex)
{
    // The drop-down is closed first, so its layout is not holding the items while the list
    // changes.
    CloseDropDown();
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    if (IListItemUI* item = AsListItem(pControl)) item->SetOwner(this);
    // The items from iIndex on moved up by one and get their new indexes. Inserting at 1 while
    // item 1 is selected moves it to 2, and m_iCurSel follows.
    Renumber(iIndex);
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    return true;
}

bool CComboUI::Remove(CControlUI* pControl)
{
    const int index = GetItemIndex(pControl);
    // Goes through this class's RemoveAt, so the numbering and the selection are adjusted too.
    return index >= 0 && RemoveAt(index);
}

bool CComboUI::RemoveAt(int iIndex)
{
    CloseDropDown();
    if (!CContainerUI::RemoveAt(iIndex)) return false;
    Renumber(iIndex);
    // Removing the selected item leaves no selection and sends no notification. Removing an item
    // before it moves the index down: selection 4 with item 2 removed gives 3.
    if (m_iCurSel == iIndex)
        m_iCurSel = -1;
    else if (m_iCurSel > iIndex)
        --m_iCurSel;
    Invalidate();
    return true;
}

void CComboUI::RemoveAll()
{
    CloseDropDown();
    // The selection is cleared without a notification.
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
    Invalidate();
}

void CComboUI::Renumber(int from)
{
    // A negative start counts as 0.
    for (int i = from < 0 ? 0 : from; i < GetCount(); ++i)
        if (IListItemUI* item = AsListItem(GetItemAt(i))) item->SetIndex(i);
}

bool CComboUI::SelectItem(int iIndex, bool /*bTakeFocus*/)
{
    // Choosing the current index succeeds without a notification; this includes -1 when nothing is
    // selected.
    if (iIndex == m_iCurSel) return true;
    const int previous = m_iCurSel;
    // The old item is deselected and m_iCurSel cleared before the new one is tried, so a failed
    // selection ends with nothing selected.
    if (IListItemUI* old = AsListItem(GetItemAt(m_iCurSel))) old->Select(false);
    m_iCurSel = -1;
    // A negative index, an index with no list item, or an item that refuses Select(true) all
    // return false.
    IListItemUI* item = iIndex >= 0 ? AsListItem(GetItemAt(iIndex)) : NULL;
    if (item == NULL || !item->Select(true)) {
        Invalidate();
        return false;
    }
    m_iCurSel = iIndex;
    // Keeps a keyboard choice visible in the open drop-down.
    if (m_pDropWindow != NULL) m_pDropWindow->ShowItem(iIndex);
    Invalidate();
    // The notification carries the new index and the previous one, which is -1 when nothing was
    // selected.
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("itemselect"), m_iCurSel, previous);
    return true;
}

bool CComboUI::Activate()
{
    // The base class must agree, and there must be a paint window to anchor the pop-up to.
    if (!CControlUI::Activate() || m_pManager == NULL || m_pManager->GetPaintWindow() == NULL) return false;
    // Activating again while the list is open changes nothing and still reports success.
    if (m_pDropWindow != NULL) return true;
    if (GetCount() == 0) return false; // an empty drop-down would only be an empty frame
    m_pDropWindow = CComboDropWindow::Open(this);
    // Open gives null when the window cannot be created; then no "dropdown" is sent.
    if (m_pDropWindow == NULL) return false;
    m_pManager->SendNotify(this, _T("dropdown"));
    return true;
}

void CComboUI::CloseDropDown()
{
    // CloseNow hands the items back before it returns, and TakeBackItems clears m_pDropWindow
    // during the call.
    if (m_pDropWindow != NULL) m_pDropWindow->CloseNow();
}

void CComboUI::TakeBackItems()
{
    // Each item goes back under the combo's manager with the combo as its parent, passing false
    // for bInit.
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetManager(m_pManager, this, false);
    m_pDropWindow = NULL;
    // The press that opened the list ends here, so the box no longer draws as pushed.
    m_bPushed = false;
    Invalidate();
}

void CComboUI::DoInit()
{
    // An item the skin marks "selected" is the combo's choice from the start (without a notification).
    if (m_iCurSel >= 0) return;
    // The first item marked selected wins; later ones are deselected, so at most one item shows as
    // selected.
    for (int i = 0; i < GetCount(); ++i) {
        IListItemUI* item = AsListItem(GetItemAt(i));
        if (item == NULL || !item->IsSelected()) continue;
        if (m_iCurSel < 0)
            m_iCurSel = i;
        else
            item->Select(false);
    }
}

// Only the box's own rectangle is set; the children are placed by the drop-down's layout.
void CComboUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    // The items are laid out in the drop-down window, not in the box.
    CControlUI::SetPos(rc, bNeedInvalidate);
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    // Under the mouse the combo is one control; other searches (names) still see its items.
    if ((uFlags & UIFIND_HITTEST) != 0) return CControlUI::FindControl(Proc, pData, uFlags);
    return CContainerUI::FindControl(Proc, pData, uFlags);
}

void CComboUI::SetVisible(bool bVisible)
{
    // Hiding closes an open list before the visibility changes, and disabling below does the same.
    if (!bVisible) CloseDropDown();
    CContainerUI::SetVisible(bVisible);
}

void CComboUI::SetEnabled(bool bEnable)
{
    if (!bEnable) CloseDropDown();
    CContainerUI::SetEnabled(bEnable);
}

void CComboUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    // A press opens the list at once; it does not wait for the release.
    case UIEVENT_BUTTONDOWN:
        if (IsEnabled()) {
            m_bPushed = true;
            Activate();
            Invalidate();
        }
        return;
    // The release only clears the pushed look.
    case UIEVENT_BUTTONUP:
        m_bPushed = false;
        Invalidate();
        return;
    case UIEVENT_KEYDOWN:
        // Keys do nothing on a disabled or empty combo. Up and Down move the choice by one,
        // clamped to the ends, without opening the list; F4 or Space open it.
        if (!IsEnabled() || GetCount() == 0) return;
        if (event.chKey == VK_UP)
            SelectItem(m_iCurSel > 0 ? m_iCurSel - 1 : 0);
        else if (event.chKey == VK_DOWN)
            SelectItem(m_iCurSel + 1 < GetCount() ? m_iCurSel + 1 : GetCount() - 1);
        else if (event.chKey == VK_F4 || event.chKey == VK_SPACE)
            Activate();
        return;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
        // Enter and leave share one path: hot is on only after an enter.
        m_bHot = event.Type == UIEVENT_MOUSEENTER;
        Invalidate();
        return;
    case UIEVENT_SCROLLWHEEL:
        // The wheel scrolls what the combo sits in; it does not change the choice by accident.
        CControlUI::DoEvent(event);
        return;
    default:
        CContainerUI::DoEvent(event);
    }
}

// Uses CControlUI's painting, not the container's, so the children are never drawn inside the box.
void CComboUI::DoPaint(HDC hDC, const RECT& rcPaint) { CControlUI::DoPaint(hDC, rcPaint); }

void CComboUI::PaintStatusImage(HDC hDC)
{
    // The order of choice is disabled, then pushed or open, then hot, then focused. A state
    // without its own image falls through to the next, and in the end to the normal image.
    CUIString* image = &m_sNormalImage;
    if (!IsEnabled() && !m_sDisabledImage.IsEmpty())
        image = &m_sDisabledImage;
    else if ((m_bPushed || m_pDropWindow != NULL) && !m_sPushedImage.IsEmpty())
        image = &m_sPushedImage;
    else if (m_bHot && !m_sHotImage.IsEmpty())
        image = &m_sHotImage;
    else if (IsFocused() && !m_sFocusedImage.IsEmpty())
        image = &m_sFocusedImage;
    // An image that fails to draw is emptied, so it is not tried again on every paint.
    if (!image->IsEmpty() && !DrawImage(hDC, *image)) image->Empty();
}

RECT CComboUI::TextRect() const
{
    // A box from x 0 to 120 with the default padding 4,0,4,0 gives text from 4 to 116.
    return RECT{m_rcItem.left + m_rcTextPadding.left, m_rcItem.top + m_rcTextPadding.top,
                m_rcItem.right - m_rcTextPadding.right, m_rcItem.bottom - m_rcTextPadding.bottom};
}

void CComboUI::PaintText(HDC hDC)
{
    if (m_pManager == NULL) return;
    const CUIString text = GetText();
    if (text.IsEmpty()) return;
    RECT rc = TextRect();
    // The box shows the chosen item as a normal item: the item font, alignment and colour.
    DWORD color = m_itemLook.normal.textColor != 0 ? m_itemLook.normal.textColor : m_pManager->GetDefaultFontColor();
    if (!IsEnabled()) color = m_pManager->GetDefaultDisabledColor();
    // Only the horizontal alignment of the item style is kept; the box always draws one vertically
    // centred line, cut with an ellipsis.
    const UINT align = m_itemLook.textStyle & (DT_LEFT | DT_CENTER | DT_RIGHT);
    CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, m_itemLook.font,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align);
}

void CComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    long n[4];
    if (name == _T("textpadding")) {
        // Four numbers in the order left, top, right, bottom.
        ParseNumberList(pstrValue, n, 4);
        m_rcTextPadding = RECT{n[0], n[1], n[2], n[3]};
        Invalidate();
    } else if (name == _T("normalimage"))
        m_sNormalImage = pstrValue;
    else if (name == _T("hotimage"))
        m_sHotImage = pstrValue;
    else if (name == _T("pushedimage"))
        m_sPushedImage = pstrValue;
    else if (name == _T("focusedimage"))
        m_sFocusedImage = pstrValue;
    else if (name == _T("disabledimage"))
        m_sDisabledImage = pstrValue;
    else if (name == _T("dropbox"))
        m_sDropBoxAttributes = pstrValue;
    else if (name == _T("dropboxsize")) {
        ParseNumberList(pstrValue, n, 2);
        // Width, then height. A width of 0 means the combo's width, and a height of 0 leaves the
        // list as tall as its content.
        m_szDropBox = SIZE{n[0], n[1]};
    } else if (SetListItemLookAttribute(m_itemLook, pstrName, pstrValue)) {
        Invalidate();
    } else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
