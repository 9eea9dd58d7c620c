/*
 * Runs the pop-up in which a combo's items drop down. Open sizes and places the window, and
 * creating it brings WM_CREATE, where the window's own paint manager is bound and the combo's
 * items are lent to a vertical layout. HandleMessage turns Up, Down and item clicks into
 * selections made through the combo. Both CloseNow and WM_DESTROY pass through ReturnItems, which
 * runs once and hands the items back through the combo's TakeBackItems. The object deletes itself
 * in OnFinalMessage.
 */
#include "combo_drop_window.h"

#include "combo_ui.h"
#include "list_interfaces.h"
#include "vertical_layout_ui.h"

#include <windowsx.h>

namespace ZelUI {

namespace {
// Height counted for an item without a fixed height when the window is sized.
const int kDefaultItemHeight = 24;
// Border width, counted once for the top and once for the bottom of the window.
const int kBorder = 1;
} // namespace

CComboDropWindow::CComboDropWindow(CComboUI* pOwner) : m_pOwner(pOwner), m_pLayout(NULL), m_bItemsReturned(false) {}

CComboDropWindow::~CComboDropWindow() = default;

CComboDropWindow* CComboDropWindow::Open(CComboUI* pOwner)
{
    // Made with new because OnFinalMessage deletes it; when Create fails it is deleted here
    // instead, and the combo gets null.
    CComboDropWindow* window = new CComboDropWindow(pOwner);
    const RECT rc = window->PlaceBelowOwner();
    HWND ownerWindow = pOwner->GetManager()->GetPaintWindow();
    if (window->Create(ownerWindow, NULL, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                       rc) == NULL) {
        delete window;
        return NULL;
    }
    // The pop-up takes the focus, so that its WM_KILLFOCUS can close it when the user clicks
    // anywhere else.
    window->ShowWindow(true, true);
    ::SetFocus(window->GetHWND());
    // Scrolls the current choice into view; with nothing selected (-1) the list stays at its top.
    if (pOwner->GetCurSel() >= 0) window->ShowItem(pOwner->GetCurSel());
    return window;
}

RECT CComboDropWindow::PlaceBelowOwner() const
{
    const RECT combo = m_pOwner->GetPos();
    const SIZE box = m_pOwner->GetDropBoxSize();
    // Example: three visible items, one fixed at 30 and two without a height, give 2 + 30 + 24 +
    // 24 = 80. The default drop box height of 150 caps only lists taller than that, and a height
    // of 0 or less caps nothing.
    int height = 2 * kBorder;
    for (int i = 0; i < m_pOwner->GetCount(); ++i) {
        CControlUI* item = m_pOwner->GetItemAt(i);
        if (!item->IsVisible()) continue;
        height += item->GetFixedHeight() > 0 ? item->GetFixedHeight() : kDefaultItemHeight;
    }
    if (box.cy > 0 && height > box.cy) height = box.cy;
    // A drop box width of 0 or less takes the combo's own width.
    const int width = box.cx > 0 ? box.cx : combo.right - combo.left;
    // Both corners are turned into screen coordinates, because the pop-up is a top-level window.
    POINT below = {combo.left, combo.bottom};
    POINT above = {combo.left, combo.top};
    HWND ownerWindow = m_pOwner->GetManager()->GetPaintWindow();
    ::ClientToScreen(ownerWindow, &below);
    ::ClientToScreen(ownerWindow, &above);
    RECT rc = {below.x, below.y, below.x + width, below.y + height};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    // The list moves above the combo only when it would run past the bottom of the monitor's work
    // area and the whole height fits above; otherwise it stays below, even if it is cut off.
    if (::GetMonitorInfo(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &monitor) &&
        rc.bottom > monitor.rcWork.bottom && above.y - height >= monitor.rcWork.top)
        rc = RECT{above.x, above.y - height, above.x + width, above.y};
    return rc;
}

void CComboDropWindow::BuildContent()
{
    // The items keep the combo's fonts and colours: the drop-down's manager gets the same ones.
    CPaintManagerUI* ownerManager = m_pOwner->GetManager();
    // Each custom font of the combo's manager is added, in the same order, to this window's
    // manager.
    for (DWORD i = 0; i < ownerManager->GetCustomFontCount(); ++i) {
        const TFontInfo* font = ownerManager->GetFontInfo(static_cast<int>(i));
        m_pm.AddFont(font->sFontName, font->iSize, font->bBold, font->bUnderline, font->bItalic);
    }
    m_pm.SetDefaultFontColor(ownerManager->GetDefaultFontColor());
    m_pm.SetDefaultDisabledColor(ownerManager->GetDefaultDisabledColor());
    m_pm.SetDefaultSelectedBkColor(ownerManager->GetDefaultSelectedBkColor());

    m_pLayout = new CVerticalLayoutUI;
    m_pLayout->SetAutoDestroy(false); // the items stay the combo's
    m_pLayout->SetBkColor(0xFFFFFFFF);
    // Vertical bar only; the container keeps it hidden until the items are taller than the window.
    m_pLayout->EnableScrollBar(true, false);
    // The combo's "dropbox" attribute list styles this layout.
    if (!m_pOwner->GetDropBoxAttributeList().IsEmpty())
        m_pLayout->ApplyAttributeList(m_pOwner->GetDropBoxAttributeList());
    // The items are added before AttachDialog, so they are drawn and hit-tested by this window's
    // manager. TakeBackItems later puts them back under the combo's manager.
    for (int i = 0; i < m_pOwner->GetCount(); ++i) m_pLayout->Add(m_pOwner->GetItemAt(i));
    m_pm.AttachDialog(m_pLayout);
}

void CComboDropWindow::ShowItem(int iIndex)
{
    // Does nothing before the layout exists or once the items have gone back.
    if (m_pLayout == NULL || m_bItemsReturned) return;
    m_pLayout->EnsureVisible(m_pLayout->GetItemAt(iIndex));
}

void CComboDropWindow::ReturnItems()
{
    // Both CloseNow and WM_DESTROY get here; the flag keeps the items from being handed back
    // twice.
    if (m_bItemsReturned) return;
    m_bItemsReturned = true;
    if (m_pLayout != NULL) {
        // Each item goes to m_pm.ReapObjects while it still belongs to this window. RemoveAll then
        // only unlinks the items, since auto destroy is off for this layout.
        for (int i = 0; i < m_pLayout->GetCount(); ++i) m_pm.ReapObjects(m_pLayout->GetItemAt(i));
        m_pLayout->RemoveAll();
    }
    // The combo clears its pointer to this window in TakeBackItems, so it does not keep pointing
    // at a window that is closing.
    m_pOwner->TakeBackItems();
}

void CComboDropWindow::CloseNow()
{
    ReturnItems();
    // WM_DESTROY then finds the items already returned. OnFinalMessage deletes the object once the
    // window is gone, so nothing of it should be used after this call.
    if (m_hWnd != NULL) ::DestroyWindow(m_hWnd);
}

LRESULT CComboDropWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        // m_pm must be bound to the window before BuildContent attaches the layout to it.
        m_pm.Init(m_hWnd);
        BuildContent();
        return 0;
    // wParam is the window that gains the focus.
    case WM_KILLFOCUS:
        // A click anywhere else closes the list, as a system combo does.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) PostMessage(WM_CLOSE);
        break;
    case WM_KEYDOWN: {
        // Keys are ignored once the items belong to the combo again.
        if (m_bItemsReturned) break;
        const int current = m_pOwner->GetCurSel();
        const int count = m_pOwner->GetCount();
        // Up stops at the first item and Down at the last. With nothing selected (-1), Up and Down
        // both choose index 0.
        if (wParam == VK_UP && count > 0)
            m_pOwner->SelectItem(current > 0 ? current - 1 : 0);
        else if (wParam == VK_DOWN && count > 0)
            m_pOwner->SelectItem(current + 1 < count ? current + 1 : count - 1);
        else if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            PostMessage(WM_CLOSE);
        // Every key is consumed here and never reaches the paint manager.
        return 0;
    }
    case WM_LBUTTONUP: {
        LRESULT result = 0;
        // The release goes to the paint manager first, so the item's own handling of the click
        // runs before the close is posted.
        m_pm.MessageHandler(uMsg, wParam, lParam, result);
        // Choosing an item ends the drop-down; a release on its scroll bar does not.
        const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        CControlUI* control = m_pm.FindControl(pt);
        // A posted close lets the handling of this message finish before the window and its layout
        // go.
        if (control != NULL && control->GetInterface(_T("ListItem")) != NULL) PostMessage(WM_CLOSE);
        return result;
    }
    case WM_DESTROY:
        // The items go back before the paint manager sees WM_DESTROY below.
        ReturnItems();
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (m_pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

// The object's life ends with its window; this is why Open creates it with new and the destructor
// is private.
void CComboDropWindow::OnFinalMessage(HWND /*hWnd*/) { delete this; }

} // namespace ZelUI
