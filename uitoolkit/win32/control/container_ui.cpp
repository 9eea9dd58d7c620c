/*
 * Keeps an ordered list of child controls and lays them out, paints them, and finds them by hit
 * test or by name. SetPos is where layout starts: PlaceChildren places the children in the view
 * rectangle and reports a content size. UpdateScrollBars then shows or hides the bars from that
 * size, and this repeats while it changes the view, before the bars are placed. Scrolling is held
 * in the bars' positions, and each change goes through SetOwnScrollPos, which lays everything out
 * again. Children removed while auto destroy is on are deleted, either at once or through the
 * manager's delayed cleanup.
 */
#include "container_ui.h"

#include "attribute_values.h"
#include "linear_layout_arithmetic.h"
#include "paint_manager.h"
#include "scroll_bar_arithmetic.h"
#include "scroll_bar_ui.h"

namespace ZelUI {

namespace {
// One turn of the wheel scrolls three lines, as the system's own lists do.
const int kWheelLines = 3;
} // namespace

// By default children die with the container, through delayed cleanup while a manager is attached.
CContainerUI::CContainerUI()
    : m_rcInset{0, 0, 0, 0}, m_iChildPadding(0), m_bAutoDestroy(true), m_bDelayedDestroy(true),
      m_bMouseChildEnabled(true), m_pVerticalScrollBar(NULL), m_pHorizontalScrollBar(NULL)
{}

CContainerUI::~CContainerUI()
{
    m_bDelayedDestroy = false; // the container itself is going: its children go now
    // With delayed destroy off, RemoveAll deletes the children at once; the scroll bars are owned
    // by the container and deleted here.
    RemoveAll();
    delete m_pVerticalScrollBar;
    delete m_pHorizontalScrollBar;
}

LPCTSTR CContainerUI::GetClass() const { return _T("ContainerUI"); }

LPVOID CContainerUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("IContainer")) == 0) return static_cast<IContainerUI*>(this);
    if (_tcscmp(pstrName, _T("Container")) == 0) return static_cast<CContainerUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const { return static_cast<CControlUI*>(m_items.GetAt(iIndex)); }

int CContainerUI::GetItemIndex(CControlUI* pControl) const { return m_items.Find(pControl); }

bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex)
{
    const int current = m_items.Find(pControl);
    // The target must be an existing index; on a list of 3, moving to 2 (the end) works and moving
    // to 3 is refused.
    if (current < 0 || iIndex < 0 || iIndex >= m_items.GetSize()) return false;
    m_items.Remove(current);
    m_items.InsertAt(iIndex, pControl);
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const { return m_items.GetSize(); }

bool CContainerUI::Add(CControlUI* pControl) { return AddAt(pControl, m_items.GetSize()); }

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (pControl == NULL) return false;
    // A new child is set up with this container's manager and parent before it is inserted.
    if (m_pManager != NULL) m_pManager->InitControls(pControl, this);
    if (!m_items.InsertAt(iIndex, pControl)) return false;
    // A child added to a hidden container is hidden from within as well, so it does not show
    // through.
    if (!IsVisible()) pControl->SetInternVisible(false);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* pControl)
{
    const int index = m_items.Find(pControl);
    // The qualified call means a derived RemoveAt does not run.
    return index >= 0 && CContainerUI::RemoveAt(index);
}

bool CContainerUI::RemoveAt(int iIndex)
{
    CControlUI* control = GetChildAt(iIndex);
    // A bad index or a failed removal returns false and deletes nothing.
    if (control == NULL || !m_items.Remove(iIndex)) return false;
    // With auto destroy off, the removed control stays the caller's to delete.
    if (m_bAutoDestroy) {
        // A control removed while an event on it is still being handled is deleted on the next message.
        if (m_bDelayedDestroy && m_pManager != NULL)
            m_pManager->AddDelayedCleanup(control);
        else
            delete control;
    }
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll()
{
    while (!m_items.IsEmpty()) {
        // Removing from the back leaves the indexes of the remaining children unchanged.
        CControlUI* control = GetChildAt(m_items.GetSize() - 1);
        m_items.Remove(m_items.GetSize() - 1);
        if (!m_bAutoDestroy) continue;
        if (m_bDelayedDestroy && m_pManager != NULL)
            m_pManager->AddDelayedCleanup(control);
        else
            delete control;
    }
    NeedUpdate();
}

void CContainerUI::SetInset(RECT rcInset)
{
    m_rcInset = rcInset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int iPadding)
{
    m_iChildPadding = iPadding;
    NeedUpdate();
}

void CContainerUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    CControlUI::SetVisible(bVisible);
    // Children get the container's resulting visibility through SetInternVisible rather than
    // SetVisible.
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    // Passing the result down means hiding an outer container reaches every level below it.
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetMouseEnabled(bool bEnabled) { CControlUI::SetMouseEnabled(bEnabled); }

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    // The children and the scroll bars get the manager before the container does.
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetManager(pManager, this, bInit);
    if (m_pVerticalScrollBar != NULL) m_pVerticalScrollBar->SetManager(pManager, this, bInit);
    if (m_pHorizontalScrollBar != NULL) m_pHorizontalScrollBar->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    // The visible and enabled filters turn away the whole subtree.
    if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return NULL;
    if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return NULL;
    const bool hitTest = (uFlags & UIFIND_HITTEST) != 0;
    // A point outside the container's rectangle misses every descendant.
    if (hitTest && !::PtInRect(&m_rcItem, *static_cast<LPPOINT>(pData))) return NULL;
    // Visible scroll bars are tested before the children because they lie over the view.
    for (CScrollBarUI* bar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        if (bar == NULL || !bar->IsVisible()) continue;
        if (CControlUI* found = bar->FindControl(Proc, pData, uFlags)) return found;
    }
    // With mousechild off, the container answers for its whole area itself, or gives nothing when
    // it is not mouse-enabled.
    if (hitTest && !m_bMouseChildEnabled) return m_bMouseEnabled ? Proc(this, pData) : NULL;
    if ((uFlags & UIFIND_ME_FIRST) != 0) {
        CControlUI* found = (hitTest && !m_bMouseEnabled) ? NULL : Proc(this, pData);
        if (found != NULL) return found;
    }
    const RECT inner = ViewRect();
    const int count = m_items.GetSize();
    for (int n = 0; n < count; ++n) {
        // UIFIND_TOP_FIRST walks from the last child, which is painted last and so lies on top.
        const int i = (uFlags & UIFIND_TOP_FIRST) != 0 ? count - 1 - n : n;
        CControlUI* child = GetChildAt(i);
        // A point outside the view, over the inset or a bar, can reach only float children.
        if (hitTest && !child->IsFloat() && !::PtInRect(&inner, *static_cast<LPPOINT>(pData))) continue;
        CControlUI* found = child->FindControl(Proc, pData, uFlags);
        if (found != NULL) return found;
    }
    // Without ME_FIRST the container is tried after its children; a hit test passes over a
    // container that is not mouse-enabled.
    if ((uFlags & UIFIND_ME_FIRST) == 0 && !(hitTest && !m_bMouseEnabled)) return Proc(this, pData);
    return NULL;
}

static CControlUI* CALLBACK FindByName(CControlUI* control, LPVOID data)
{
    // Matches when the control's name equals the string passed as data.
    return control->GetName() == static_cast<LPCTSTR>(data) ? control : NULL;
}

CControlUI* CContainerUI::FindSubControl(LPCTSTR pstrSubControlName)
{
    // Gives the first control in search order whose name matches, which can be this container
    // itself.
    return FindControl(FindByName, const_cast<LPTSTR>(pstrSubControlName), UIFIND_ALL);
}

RECT CContainerUI::InnerRect() const
{
    // The item rectangle shrunk by the inset on each side.
    return RECT{m_rcItem.left + m_rcInset.left, m_rcItem.top + m_rcInset.top, m_rcItem.right - m_rcInset.right,
                m_rcItem.bottom - m_rcInset.bottom};
}

RECT CContainerUI::ViewRect() const
{
    // Example: an inner area 200 wide with a visible vertical bar 12 wide leaves a view that ends
    // 12 short, at 188.
    RECT view = InnerRect();
    if (m_pVerticalScrollBar != NULL && m_pVerticalScrollBar->IsVisible())
        view.right -= m_pVerticalScrollBar->GetFixedWidth();
    if (m_pHorizontalScrollBar != NULL && m_pHorizontalScrollBar->IsVisible())
        view.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
    return view;
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    // A scroll bar that appears or goes changes the room for the children, so they are placed again; a
    // third pass ends any back and forth between the two bars.
    for (int pass = 0; pass < 3; ++pass)
        if (!UpdateScrollBars(PlaceChildren(ViewRect()))) break;
    // The bars are placed once, after their visibility has settled.
    PlaceScrollBars();
    m_bUpdateNeeded = false; // a bar shown or hidden above asked for the layout that just happened
}

SIZE CContainerUI::PlaceChildren(const RECT& view)
{
    // Children are shifted by the scroll position: at vertical position 40, a view starting at y
    // 10 puts the top of the content at -30.
    const SIZE pos = OwnScrollPos();
    RECT content = view;
    ::OffsetRect(&content, -pos.cx, -pos.cy);
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = GetChildAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat())
            SetFloatPos(i);
        else
            child->SetPos(content, false);
    }
    // The base layout reports no content size, so UpdateScrollBars keeps its bars hidden.
    return SIZE{0, 0};
}

bool CContainerUI::UpdateScrollBars(SIZE szNeeded)
{
    const RECT view = ViewRect();
    bool changed = false;
    auto update = [&changed](CScrollBarUI* bar, long needed, long page) {
        if (bar == NULL) return;
        // The range is the overflow: content 500 high in a view 200 high gives 300, and content
        // that fits gives 0.
        const int range = needed > page ? static_cast<int>(needed - page) : 0;
        const int oldPos = bar->GetScrollPos();
        // A bar shows only while there is something to scroll.
        if (bar->IsVisible() != (range > 0)) {
            bar->SetVisible(range > 0);
            changed = true;
        }
        bar->SetScrollRange(range);
        bar->SetPageSize(static_cast<int>(page));
        if (bar->GetScrollPos() != oldPos) changed = true; // the content shrank under the position
    };
    // The vertical bar measures heights and the horizontal bar widths. The view is read once,
    // before either bar changes.
    update(m_pVerticalScrollBar, szNeeded.cy, view.bottom - view.top);
    update(m_pHorizontalScrollBar, szNeeded.cx, view.right - view.left);
    // True makes SetPos run another layout pass.
    return changed;
}

void CContainerUI::PlaceScrollBars()
{
    // The bars sit inside the inset, and where both show each stops short of the other. With an
    // inner area of 200 by 100 and bars 12 thick, the vertical bar covers x 188 to 200 and y 0 to
    // 88, and the horizontal bar x 0 to 188 and y 88 to 100.
    const RECT inner = InnerRect();
    const bool vertical = m_pVerticalScrollBar != NULL && m_pVerticalScrollBar->IsVisible();
    const bool horizontal = m_pHorizontalScrollBar != NULL && m_pHorizontalScrollBar->IsVisible();
    const int width = vertical ? m_pVerticalScrollBar->GetFixedWidth() : 0;
    const int height = horizontal ? m_pHorizontalScrollBar->GetFixedHeight() : 0;
    if (vertical)
        m_pVerticalScrollBar->SetPos(RECT{inner.right - width, inner.top, inner.right, inner.bottom - height}, false);
    if (horizontal)
        m_pHorizontalScrollBar->SetPos(RECT{inner.left, inner.bottom - height, inner.right - width, inner.bottom},
                                       false);
}

SIZE CContainerUI::GetScrollPos() const { return OwnScrollPos(); }
SIZE CContainerUI::GetScrollRange() const { return OwnScrollRange(); }
void CContainerUI::SetScrollPos(SIZE szPos) { SetOwnScrollPos(szPos); }

SIZE CContainerUI::OwnScrollPos() const
{
    // A missing bar counts as position 0.
    return SIZE{m_pHorizontalScrollBar != NULL ? m_pHorizontalScrollBar->GetScrollPos() : 0,
                m_pVerticalScrollBar != NULL ? m_pVerticalScrollBar->GetScrollPos() : 0};
}

SIZE CContainerUI::OwnScrollRange() const
{
    // A hidden bar counts as range 0, so EndDown on content that fits goes nowhere.
    const bool vertical = m_pVerticalScrollBar != NULL && m_pVerticalScrollBar->IsVisible();
    const bool horizontal = m_pHorizontalScrollBar != NULL && m_pHorizontalScrollBar->IsVisible();
    return SIZE{horizontal ? m_pHorizontalScrollBar->GetScrollRange() : 0,
                vertical ? m_pVerticalScrollBar->GetScrollRange() : 0};
}

void CContainerUI::SetOwnScrollPos(SIZE szPos)
{
    const SIZE old = OwnScrollPos();
    // Each bar applies its own limits to the requested position, and the result is read back
    // below.
    if (m_pVerticalScrollBar != NULL) m_pVerticalScrollBar->SetScrollPos(szPos.cy);
    if (m_pHorizontalScrollBar != NULL) m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
    const SIZE now = OwnScrollPos();
    // With no movement there is no layout and no repaint.
    if (now.cx == old.cx && now.cy == old.cy) return;
    // The children move with the position; laying out again keeps every layout rule in one place.
    SetPos(m_rcItem, false);
    Invalidate();
}

namespace {
// With no bar, a line step is 0.
int LineOf(const CScrollBarUI* bar) { return bar != NULL ? bar->GetLineSize() : 0; }
} // namespace

void CContainerUI::LineUp()
{
    SIZE p = OwnScrollPos();
    p.cy -= LineOf(m_pVerticalScrollBar);
    SetOwnScrollPos(p);
}
void CContainerUI::LineDown()
{
    SIZE p = OwnScrollPos();
    p.cy += LineOf(m_pVerticalScrollBar);
    SetOwnScrollPos(p);
}
void CContainerUI::LineLeft()
{
    SIZE p = OwnScrollPos();
    p.cx -= LineOf(m_pHorizontalScrollBar);
    SetOwnScrollPos(p);
}
void CContainerUI::LineRight()
{
    SIZE p = OwnScrollPos();
    p.cx += LineOf(m_pHorizontalScrollBar);
    SetOwnScrollPos(p);
}

void CContainerUI::PageUp()
{
    // Page steps are left to the vertical bar itself; there is no horizontal paging here.
    if (m_pVerticalScrollBar != NULL) m_pVerticalScrollBar->PageUp();
}

void CContainerUI::PageDown()
{
    if (m_pVerticalScrollBar != NULL) m_pVerticalScrollBar->PageDown();
}

void CContainerUI::HomeUp() { SetOwnScrollPos(SIZE{OwnScrollPos().cx, 0}); }
// Goes to the full range, which brings the last page of the content into view.
void CContainerUI::EndDown() { SetOwnScrollPos(SIZE{OwnScrollPos().cx, OwnScrollRange().cy}); }

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal)
{
    // Creates a bar when one is wanted and none exists, and retires one that is no longer wanted;
    // a bar already in the wanted state is left as it is.
    auto enable = [this](CScrollBarUI*& bar, bool wanted, bool horizontal, const CUIString& style) {
        if (wanted && bar == NULL) {
            bar = new CScrollBarUI;
            bar->SetHorizontal(horizontal);
            bar->SetOwner(this);
            bar->SetVisible(false); // shown once the content needs it
            // The bar joins the manager without init, and a stored style is applied to it at once.
            bar->SetManager(m_pManager, this, false);
            if (!style.IsEmpty()) bar->ApplyAttributeList(style);
        } else if (!wanted && bar != NULL) {
            // The owner is cleared first. With a manager, the bar is deleted later by delayed
            // cleanup rather than at once.
            bar->SetOwner(NULL);
            if (m_pManager != NULL)
                m_pManager->AddDelayedCleanup(bar);
            else
                delete bar;
            bar = NULL;
        }
    };
    enable(m_pVerticalScrollBar, bEnableVertical, false, m_sVerticalScrollBarStyle);
    enable(m_pHorizontalScrollBar, bEnableHorizontal, true, m_sHorizontalScrollBarStyle);
    NeedUpdate();
}

void CContainerUI::EnsureVisible(CControlUI* pControl)
{
    // Only vertical scrolling is adjusted, and only while the vertical bar is showing.
    if (pControl == NULL || m_pVerticalScrollBar == NULL || !m_pVerticalScrollBar->IsVisible()) return;
    const RECT view = ViewRect();
    const RECT& rc = pControl->GetPos();
    if (::IsRectEmpty(&view) || ::IsRectEmpty(&rc)) return; // not laid out yet
    // Content coordinates: where the child would be with the position at 0.
    const long position = OwnScrollPos().cy;
    // Example: view top 10, position 40, child top 110 and bottom 140 give a content span from 140
    // to 170.
    const long start = rc.top - view.top + position;
    const long end = rc.bottom - view.top + position;
    // ScrollPosToShow picks the new position from the current one, the view height, that span and
    // the range.
    const long wanted = ScrollPosToShow(position, view.bottom - view.top, start, end, OwnScrollRange().cy);
    SetOwnScrollPos(SIZE{OwnScrollPos().cx, static_cast<LONG>(wanted)});
}

void CContainerUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_SCROLLWHEEL && IsEnabled()) {
        // The wheel drives the vertical bar if it shows, and otherwise the horizontal one; with
        // neither showing, the event goes to the base handling.
        CScrollBarUI* bar = m_pVerticalScrollBar != NULL && m_pVerticalScrollBar->IsVisible() ? m_pVerticalScrollBar
                            : m_pHorizontalScrollBar != NULL && m_pHorizontalScrollBar->IsVisible()
                                ? m_pHorizontalScrollBar
                                : NULL;
        if (bar != NULL) {
            // Any wParam other than SB_LINEDOWN scrolls back. One notch moves three lines: with a
            // line size of 8, that is 24.
            const bool down = event.wParam == SB_LINEDOWN;
            SIZE pos = OwnScrollPos();
            (bar->IsHorizontal() ? pos.cx : pos.cy) += (down ? 1 : -1) * kWheelLines * bar->GetLineSize();
            SetOwnScrollPos(pos);
            return;
        }
    }
    CControlUI::DoEvent(event);
}

void CContainerUI::SetFloatPos(int iIndex)
{
    CControlUI* child = GetChildAt(iIndex);
    // Only a visible float child is placed here.
    if (child == NULL || !child->IsVisible() || !child->IsFloat()) return;
    const SIZE xy = child->GetFixedXY();
    const int width = child->GetFixedWidth();
    const int height = child->GetFixedHeight();
    const ImageRect container = {m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
    // The fixed position and size are resolved against the container's rectangle.
    ImageRect r = ComputeFloatRect(container, xy.cx, xy.cy, width, height);
    // "relativepos": the first placement records the container's size; later ones keep the proportion.
    const TPercentInfo percent = child->GetFloatPercent();
    const EdgeFractions fractions{percent.left, percent.top, percent.right, percent.bottom};
    if (!fractions.IsZero()) {
        // m_szRelativeBase.cx below 0 marks a child that has not been placed yet.
        // MoveEdgesInProportion gets the growth since then: a width of 500 now against 400 at
        // first gives 100.
        if (child->m_szRelativeBase.cx < 0) child->m_szRelativeBase = SIZE{container.Width(), container.Height()};
        r = MoveEdgesInProportion(r, container.Width() - child->m_szRelativeBase.cx,
                                  container.Height() - child->m_szRelativeBase.cy, fractions);
    }
    RECT rc = {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
               static_cast<LONG>(r.bottom)};
    child->SetPos(rc, false);
}

void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    // Nothing is painted when the dirty area misses the container.
    if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintText(hDC);
    // The DC state is saved, so the clip set for the children is dropped before the bars and the
    // border are painted.
    const int saved = ::SaveDC(hDC);
    // Scrolled children are seen only through the view, never under the bars or the inset.
    const bool scrolls = (m_pVerticalScrollBar != NULL && m_pVerticalScrollBar->IsVisible()) ||
                         (m_pHorizontalScrollBar != NULL && m_pHorizontalScrollBar->IsVisible());
    RECT childArea = rcTemp;
    if (scrolls) {
        const RECT view = ViewRect();
        // When the dirty area misses the view entirely, the clip is empty and no child paints.
        if (!::IntersectRect(&childArea, &rcTemp, &view)) childArea = RECT{};
    }
    ::IntersectClipRect(hDC, childArea.left, childArea.top, childArea.right, childArea.bottom);
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = GetChildAt(i);
        if (!child->IsVisible()) continue;
        RECT childPaint;
        // Each child is given only its own part of the allowed area.
        if (::IntersectRect(&childPaint, &childArea, &child->GetPos())) child->DoPaint(hDC, childPaint);
    }
    ::RestoreDC(hDC, saved);
    // The bars are painted outside the children's clip, over the full dirty part of the container.
    for (CScrollBarUI* bar : {m_pVerticalScrollBar, m_pHorizontalScrollBar})
        if (bar != NULL && bar->IsVisible()) bar->DoPaint(hDC, rcTemp);
    PaintBorder(hDC); // over the children, so a container's border frames its content
}

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    long n[4];
    if (_tcscmp(pstrName, _T("inset")) == 0) {
        // Four numbers in the order left, top, right, bottom.
        ParseNumberList(pstrValue, n, 4);
        SetInset(RECT{n[0], n[1], n[2], n[3]});
    } else if (_tcscmp(pstrName, _T("childpadding")) == 0)
        SetChildPadding(ParseNumber(pstrValue));
    else if (_tcscmp(pstrName, _T("mousechild")) == 0)
        SetMouseChildEnabled(ParseBool(pstrValue));
    else if (_tcscmp(pstrName, _T("vscrollbar")) == 0)
        EnableScrollBar(ParseBool(pstrValue), m_pHorizontalScrollBar != NULL);
    else if (_tcscmp(pstrName, _T("hscrollbar")) == 0)
        EnableScrollBar(m_pVerticalScrollBar != NULL, ParseBool(pstrValue));
    else if (_tcscmp(pstrName, _T("vscrollbarstyle")) == 0) {
        // The style is kept for a bar created later and applied at once to a bar that exists.
        m_sVerticalScrollBarStyle = pstrValue;
        if (m_pVerticalScrollBar != NULL) m_pVerticalScrollBar->ApplyAttributeList(pstrValue);
    } else if (_tcscmp(pstrName, _T("hscrollbarstyle")) == 0) {
        m_sHorizontalScrollBarStyle = pstrValue;
        if (m_pHorizontalScrollBar != NULL) m_pHorizontalScrollBar->ApplyAttributeList(pstrValue);
    } else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
