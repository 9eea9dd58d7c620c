/*
 * Gives the vertical layout its class name and interface, places children by shifting the view by
 * the scroll position and handing it to the shared linear placement, and lets its separator strip
 * see attributes, events and hit tests before the container's own handling does. The separator
 * also decides whether the layout asks for cursor messages.
 */
#include "vertical_layout_ui.h"

#include "attribute_values.h"

#include "linear_layout.h"

namespace ZelUI {

LPCTSTR CVerticalLayoutUI::GetClass() const { return _T("VerticalLayoutUI"); }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("VerticalLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

SIZE CVerticalLayoutUI::PlaceChildren(const RECT& view)
{
    // Shifted by the scroll position; across the axis the children get the room the scroll range adds.
    const SIZE pos = OwnScrollPos();
    const SIZE range = OwnScrollRange();
    // Example: view {0,0,200,300}, scroll position (0,40) and scroll range cx 50 give content
    // {0,-40,250,260}, so children are drawn 40 pixels higher and get 50 more pixels of width.
    RECT content = view;
    ::OffsetRect(&content, -pos.cx, -pos.cy);
    content.right += range.cx;
    return PlaceLinearChildren(*this, content, true);
}

UINT CVerticalLayoutUI::GetControlFlags() const
{
    // The set-cursor flag is asked for only while the separator has a non-zero size and the layout
    // is enabled.
    return CContainerUI::GetControlFlags() | (m_separator.GetSize() != 0 && IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

void CVerticalLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("sepheight")) == 0)
        m_separator.SetSize(ParseNumber(pstrValue));
    else if (_tcscmp(pstrName, _T("sepimm")) == 0)
        m_separator.SetImmediate(ParseBool(pstrValue));
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    // When the separator consumes the event, the container never sees it.
    if (m_separator.HandleEvent(*this, event)) return;
    CContainerUI::DoEvent(event);
}

CControlUI* CVerticalLayoutUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    // Only hit-test searches carry a POINT in pData, so the flag check comes before the cast; a
    // hit on the strip returns the layout itself, not a child.
    if ((uFlags & UIFIND_HITTEST) != 0 && IsVisible() && IsEnabled() && IsMouseEnabled() &&
        m_separator.Contains(*this, *static_cast<LPPOINT>(pData)))
        return Proc(this, pData);
    return CContainerUI::FindControl(Proc, pData, uFlags);
}

} // namespace ZelUI
