/*
 * Base control that every UI element builds on. It holds the control's geometry, size limits,
 * colours, border, text and visibility. Setters that change only looks repaint the control's own
 * rectangle through Invalidate. Setters that change size or placement go through NeedParentUpdate,
 * because the parent has to lay its children out again. SetAttribute turns markup name/value pairs
 * into calls on those setters. DoPaint draws layers in a fixed order, and DoEvent gives default
 * handling for cursor, focus, timer, menu and double-click events, passing double clicks and wheel
 * turns up to the parent.
 */
#include "control_ui.h"

#include "attribute_list.h"
#include "attribute_values.h"
#include "linear_layout_arithmetic.h"
#include "paint_manager.h"
#include "render_engine.h"

#include <algorithm>
#include <vector>

namespace ZelUI {

// Defaults: visible, enabled, mouse and keyboard enabled, solid border style and a tooltip width
// of 300. The maximum size is 9999 on both axes, so a control with no maxwidth or maxheight is in
// practice unbounded.
CControlUI::CControlUI()
    : m_pManager(NULL), m_pParent(NULL), m_bUpdateNeeded(true), m_bMenuUsed(false), m_bVisible(true),
      m_bInternVisible(true), m_bEnabled(true), m_bMouseEnabled(true), m_bKeyboardEnabled(true), m_bFocused(false),
      m_bFloat(false), m_chShortcut(0), m_pTag(0), m_dwBackColor(0), m_dwBorderColor(0), m_dwFocusBorderColor(0),
      m_nBorderSize(0), m_rcBorderSize{0, 0, 0, 0}, m_nBorderStyle(PS_SOLID), m_cxyBorderRound{0, 0}, m_dwBackColor2(0),
      m_dwBackColor3(0), m_szRelativeBase{-1, -1}, m_nTooltipWidth(300)
{
    m_rcItem = m_rcPadding = RECT{0, 0, 0, 0};
    m_cXY = m_cxyFixed = m_cxyMin = SIZE{0, 0};
    m_cxyMax = SIZE{9999, 9999};
    m_piFloatPercent = TPercentInfo{0, 0, 0, 0};
}

CControlUI::~CControlUI()
{
    if (m_pManager != NULL) m_pManager->ReapObjects(this);
}

CUIString CControlUI::GetName() const { return m_sName; }
void CControlUI::SetName(LPCTSTR pstrName) { m_sName = pstrName; }
LPCTSTR CControlUI::GetClass() const { return _T("ControlUI"); }

// The name is compared case-sensitively, and only "Control" is answered here. Derived classes
// answer their own names through their overrides.
LPVOID CControlUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Control")) == 0) return this;
    return NULL;
}

UINT CControlUI::GetControlFlags() const { return 0; }

// Uses IsVisible, so both the control's own flag and the flag set by its container must be true.
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

CPaintManagerUI* CControlUI::GetManager() const { return m_pManager; }

// Init, and through it DoInit, runs only when bInit is set and a parent is given. A control
// attached with no parent gets the manager but is not initialised here.
void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    m_pManager = pManager;
    m_pParent = pParent;
    if (bInit && m_pParent) Init();
}

CControlUI* CControlUI::GetParent() const { return m_pParent; }

CUIString CControlUI::GetText() const { return m_sText; }

// Setting the same text again returns early, so it causes no repaint.
void CControlUI::SetText(LPCTSTR pstrText)
{
    if (m_sText == pstrText) return;
    m_sText = pstrText;
    Invalidate();
}

void CControlUI::SetBkColor(DWORD dwColor)
{
    m_dwBackColor = dwColor;
    Invalidate();
}

void CControlUI::SetBorderColor(DWORD dwColor)
{
    m_dwBorderColor = dwColor;
    Invalidate();
}

void CControlUI::SetBkColor2(DWORD dwColor)
{
    m_dwBackColor2 = dwColor;
    Invalidate();
}

void CControlUI::SetBkColor3(DWORD dwColor)
{
    m_dwBackColor3 = dwColor;
    Invalidate();
}

// When any side is above zero, PaintBorder draws the per-side sizes and ignores the single border
// size.
bool CControlUI::HasBorderPerSide() const
{
    return m_rcBorderSize.left > 0 || m_rcBorderSize.top > 0 || m_rcBorderSize.right > 0 || m_rcBorderSize.bottom > 0;
}

// For example {-2, 1, 0, 3} is stored as {0, 1, 0, 3}.
void CControlUI::SetBorderSize(RECT rcSizes)
{
    // A negative side is no side.
    m_rcBorderSize = RECT{std::max<LONG>(rcSizes.left, 0), std::max<LONG>(rcSizes.top, 0),
                          std::max<LONG>(rcSizes.right, 0), std::max<LONG>(rcSizes.bottom, 0)};
    Invalidate();
}

void CControlUI::SetBorderStyle(int nStyle)
{
    // A style outside PS_SOLID..PS_DASHDOTDOT, such as 9, is stored as PS_SOLID.
    m_nBorderStyle = (nStyle >= PS_SOLID && nStyle <= PS_DASHDOTDOT) ? nStyle : PS_SOLID;
    Invalidate();
}

void CControlUI::SetBorderRound(SIZE cxyRound)
{
    m_cxyBorderRound = SIZE{std::max<LONG>(cxyRound.cx, 0), std::max<LONG>(cxyRound.cy, 0)};
    Invalidate();
}

// Clearing the per-side sizes lets the single size take effect. Otherwise HasBorderPerSide would
// still be true and PaintBorder would keep drawing the sides.
void CControlUI::SetBorderSize(int nSize)
{
    m_nBorderSize = nSize;
    m_rcBorderSize = RECT{0, 0, 0, 0};
    Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR pStrImage)
{
    m_sBkImage = pStrImage;
    Invalidate();
}

const RECT& CControlUI::GetPos() const { return m_rcItem; }

void CControlUI::SetPos(RECT rc) { SetPos(rc, true); }

// A rectangle turned inside out is flattened to zero size; for example {10,0,5,8} becomes
// {10,0,10,8}. The old rectangle is joined with the new one and invalidated, so the place the
// control left is repainted as well. A control never placed before has a null rectangle, so only
// the new one is used. The update flag is cleared even when no invalidation is asked for.
void CControlUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    CUIRect invalidate = m_rcItem;
    if (invalidate.IsNull()) invalidate = rc;
    m_rcItem = rc;
    m_bUpdateNeeded = false;
    if (bNeedInvalidate && m_pManager != NULL && IsVisible()) {
        invalidate.Join(m_rcItem);
        m_pManager->Invalidate(invalidate);
    }
}

int CControlUI::GetWidth() const { return m_rcItem.right - m_rcItem.left; }
int CControlUI::GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
int CControlUI::GetX() const { return m_rcItem.left; }
int CControlUI::GetY() const { return m_rcItem.top; }
RECT CControlUI::GetPadding() const { return m_rcPadding; }

void CControlUI::SetPadding(RECT rcPadding)
{
    m_rcPadding = rcPadding;
    NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const { return m_cXY; }

void CControlUI::SetFixedXY(SIZE szXY)
{
    m_cXY = szXY;
    NeedParentUpdate();
}

TPercentInfo CControlUI::GetFloatPercent() const { return m_piFloatPercent; }

void CControlUI::SetFloatPercent(TPercentInfo piFloatPercent)
{
    m_piFloatPercent = piFloatPercent;
    NeedParentUpdate();
}

int CControlUI::GetFixedWidth() const { return m_cxyFixed.cx; }

// A negative value is ignored and the previous value stays; the same holds for the fixed height
// and the min and max setters below. Each accepted value asks the parent to lay out again.
void CControlUI::SetFixedWidth(int cx)
{
    if (cx < 0) return;
    m_cxyFixed.cx = cx;
    NeedParentUpdate();
}

int CControlUI::GetFixedHeight() const { return m_cxyFixed.cy; }

void CControlUI::SetFixedHeight(int cy)
{
    if (cy < 0) return;
    m_cxyFixed.cy = cy;
    NeedParentUpdate();
}

int CControlUI::GetMinWidth() const { return m_cxyMin.cx; }
void CControlUI::SetMinWidth(int cx)
{
    if (cx < 0) return;
    m_cxyMin.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMaxWidth() const { return m_cxyMax.cx; }
void CControlUI::SetMaxWidth(int cx)
{
    if (cx < 0) return;
    m_cxyMax.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMinHeight() const { return m_cxyMin.cy; }
void CControlUI::SetMinHeight(int cy)
{
    if (cy < 0) return;
    m_cxyMin.cy = cy;
    NeedParentUpdate();
}
int CControlUI::GetMaxHeight() const { return m_cxyMax.cy; }
void CControlUI::SetMaxHeight(int cy)
{
    if (cy < 0) return;
    m_cxyMax.cy = cy;
    NeedParentUpdate();
}

CUIString CControlUI::GetToolTip() const { return m_sToolTip; }
void CControlUI::SetToolTip(LPCTSTR pstrText) { m_sToolTip = pstrText; }
void CControlUI::SetToolTipWidth(int nWidth) { m_nTooltipWidth = nWidth; }
int CControlUI::GetToolTipWidth() const { return m_nTooltipWidth; }
TCHAR CControlUI::GetShortcut() const { return m_chShortcut; }
void CControlUI::SetShortcut(TCHAR ch) { m_chShortcut = ch; }
bool CControlUI::IsContextMenuUsed() const { return m_bMenuUsed; }
void CControlUI::SetContextMenuUsed(bool bMenuUsed) { m_bMenuUsed = bMenuUsed; }
const CUIString& CControlUI::GetUserData() { return m_sUserData; }
void CControlUI::SetUserData(LPCTSTR pstrText) { m_sUserData = pstrText; }
UINT_PTR CControlUI::GetTag() const { return m_pTag; }
void CControlUI::SetTag(UINT_PTR pTag) { m_pTag = pTag; }

bool CControlUI::IsVisible() const { return m_bVisible && m_bInternVisible; }

// Setting the current value does nothing. The control loses its focus flag on any change, and the
// manager's focus is cleared only when hiding the focused control. The parent re-lays out only if
// the effective visibility changed: while the container has hidden the control, toggling this flag
// changes nothing on screen and asks for no layout.
void CControlUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    const bool wasVisible = IsVisible();
    m_bVisible = bVisible;
    if (m_bFocused) m_bFocused = false;
    if (!bVisible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(NULL);
    if (IsVisible() != wasVisible) NeedParentUpdate();
}

// Only the focus is handled here. No layout or repaint is requested.
void CControlUI::SetInternVisible(bool bVisible)
{
    m_bInternVisible = bVisible;
    if (!bVisible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(NULL);
}

bool CControlUI::IsEnabled() const { return m_bEnabled; }

void CControlUI::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled) return;
    m_bEnabled = bEnabled;
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const { return m_bMouseEnabled; }
void CControlUI::SetMouseEnabled(bool bEnabled) { m_bMouseEnabled = bEnabled; }
bool CControlUI::IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
void CControlUI::SetKeyboardEnabled(bool bEnabled) { m_bKeyboardEnabled = bEnabled; }
bool CControlUI::IsFocused() const { return m_bFocused; }

void CControlUI::SetFocus()
{
    if (m_pManager != NULL) m_pManager->SetFocus(this);
}

bool CControlUI::IsFloat() const { return m_bFloat; }

// Whether a child floats changes how its parent places it, so the parent is asked to lay out
// again.
void CControlUI::SetFloat(bool bFloat)
{
    if (m_bFloat == bFloat) return;
    m_bFloat = bFloat;
    NeedParentUpdate();
}

// The manager is told only when the control is already attached. A name set before SetManager is
// stored but not reported here.
void CControlUI::SetVirtualWnd(LPCTSTR pstrValue)
{
    m_sVirtualWnd = pstrValue;
    if (m_pManager) m_pManager->UsedVirtualWnd(true);
}

// Walks up the parent chain and returns the first non-empty name it finds, or an empty string when
// no ancestor has one.
CUIString CControlUI::GetVirtualWnd() const
{
    if (!m_sVirtualWnd.IsEmpty()) return m_sVirtualWnd;
    return m_pParent != NULL ? m_pParent->GetVirtualWnd() : CUIString();
}

// The filters are checked in order and Proc runs only when all requested ones pass. For
// UIFIND_HITTEST, pData must point to a POINT. The control then also needs mouse input enabled and
// the point inside its rectangle.
CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return NULL;
    if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return NULL;
    if ((uFlags & UIFIND_HITTEST) != 0 && (!m_bMouseEnabled || !::PtInRect(&m_rcItem, *static_cast<LPPOINT>(pData))))
        return NULL;
    return Proc(this, pData);
}

// A hidden or detached control asks for nothing. Otherwise its whole rectangle is repainted.
void CControlUI::Invalidate()
{
    if (!IsVisible() || m_pManager == NULL) return;
    CUIRect invalidate = m_rcItem;
    m_pManager->Invalidate(invalidate);
}

bool CControlUI::IsUpdateNeeded() const { return m_bUpdateNeeded; }

void CControlUI::NeedUpdate()
{
    // A hidden control neither sets the flag nor tells the manager.
    if (!IsVisible()) return;
    // Once flagged, the rectangle is already invalid until the next layout; asking again is a system round
    // trip per call (a list gaining a thousand rows asked a thousand times).
    const bool alreadyNeeded = m_bUpdateNeeded;
    m_bUpdateNeeded = true;
    if (!alreadyNeeded) Invalidate();
    // The manager is told on every call, even when the flag was already set.
    if (m_pManager != NULL) m_pManager->NeedUpdate();
}

// With a parent, the parent is flagged for layout and repainted. A control with no parent flags
// itself instead. The manager is told in both cases.
void CControlUI::NeedParentUpdate()
{
    if (GetParent()) {
        GetParent()->NeedUpdate();
        GetParent()->Invalidate();
    } else {
        NeedUpdate();
    }
    if (m_pManager != NULL) m_pManager->NeedUpdate();
}

void CControlUI::Init() { DoInit(); }

void CControlUI::DoInit() {}

void CControlUI::Event(TEventUI& event) { DoEvent(event); }

// Cursor, focus and timer events are handled here and go no further. Focus changes repaint the
// control so PaintBorder can switch to the focus border colour. A context menu is reported only
// when menus are enabled and a manager is attached; otherwise it falls through but is not passed
// up. Only double clicks and wheel turns reach the parent.
void CControlUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return;
    case UIEVENT_SETFOCUS:
        m_bFocused = true;
        Invalidate();
        return;
    case UIEVENT_KILLFOCUS:
        m_bFocused = false;
        Invalidate();
        return;
    case UIEVENT_TIMER:
        if (m_pManager) m_pManager->SendNotify(this, _T("timer"), event.wParam, event.lParam);
        return;
    case UIEVENT_CONTEXTMENU:
        if (IsContextMenuUsed() && m_pManager) {
            m_pManager->SendNotify(this, _T("menu"), event.wParam, event.lParam);
            return;
        }
        break;
    case UIEVENT_DBLCLICK:
        // Classes that handle double clicks themselves never get here; the others report it and pass it up.
        if (m_pManager) m_pManager->SendNotify(this, _T("dbclick"), event.wParam, event.lParam);
        break;
    default:
        break;
    }
    // A wheel turn over a control that does not scroll scrolls the nearest container that does.
    if (m_pParent != NULL && (event.Type == UIEVENT_DBLCLICK || event.Type == UIEVENT_SCROLLWHEEL))
        m_pParent->DoEvent(event);
}

// Unknown names are ignored. For "pos" the four numbers are left, top, right, bottom. For example
// "10,20,110,60" gives a fixed position of {10, 20}, width 100 and height 40. A negative left or
// top takes the right or bottom as the position.
void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    long n[4];
    if (name == _T("pos")) {
        ParseNumberList(pstrValue, n, 4);
        SIZE szXY = {n[0] >= 0 ? n[0] : n[2], n[1] >= 0 ? n[1] : n[3]};
        SetFixedXY(szXY);
        SetFixedWidth(n[2] - n[0]);
        SetFixedHeight(n[3] - n[1]);
    } else if (name == _T("relativepos")) {
        ParseNumberList(pstrValue, n, 4);
        const EdgeFractions f = EdgeFractionsFromRelativePos(n[0], n[1], n[2], n[3]);
        SetFloatPercent(TPercentInfo{f.left, f.top, f.right, f.bottom});
    } else if (name == _T("padding")) {
        ParseNumberList(pstrValue, n, 4);
        SetPadding(RECT{n[0], n[1], n[2], n[3]});
    } else if (name == _T("bkcolor") || name == _T("bkcolor1"))
        SetBkColor(ParseColor(pstrValue));
    else if (name == _T("bordercolor"))
        SetBorderColor(ParseColor(pstrValue));
    else if (name == _T("focusbordercolor"))
        m_dwFocusBorderColor = ParseColor(pstrValue);
    else if (name == _T("bkcolor2"))
        SetBkColor2(ParseColor(pstrValue));
    else if (name == _T("bkcolor3"))
        SetBkColor3(ParseColor(pstrValue));
    else if (name == _T("bordersize")) {
        // One number for every side, or four (l,t,r,b) for each side.
        if (_tcschr(pstrValue, _T(',')) != NULL) {
            // Resetting to a single size of 0 first clears any earlier single size, so a
            // four-number value fully replaces it. The sides are then set.
            ParseNumberList(pstrValue, n, 4);
            SetBorderSize(0);
            SetBorderSize(RECT{n[0], n[1], n[2], n[3]});
        } else
            SetBorderSize(ParseNumber(pstrValue));
    } else if (name == _T("leftbordersize") || name == _T("topbordersize") || name == _T("rightbordersize") ||
               name == _T("bottombordersize")) {
        // Starts from the current sides so the other three are kept. For example {1,1,1,1} with
        // topbordersize "3" becomes {1,3,1,1}. A negative value is clamped to 0 by SetBorderSize.
        RECT sides = m_rcBorderSize;
        const long size = ParseNumber(pstrValue);
        LONG* side = name == _T("leftbordersize")    ? &sides.left
                     : name == _T("topbordersize")   ? &sides.top
                     : name == _T("rightbordersize") ? &sides.right
                                                     : &sides.bottom;
        *side = size;
        SetBorderSize(sides);
    } else if (name == _T("borderstyle"))
        SetBorderStyle(ParseNumber(pstrValue));
    else if (name == _T("borderround")) {
        ParseNumberList(pstrValue, n, 2);
        SetBorderRound(SIZE{n[0], n[1]});
    } else if (name == _T("bkimage"))
        SetBkImage(pstrValue);
    else if (name == _T("width"))
        SetFixedWidth(ParseNumber(pstrValue));
    else if (name == _T("height"))
        SetFixedHeight(ParseNumber(pstrValue));
    else if (name == _T("minwidth"))
        SetMinWidth(ParseNumber(pstrValue));
    else if (name == _T("minheight"))
        SetMinHeight(ParseNumber(pstrValue));
    else if (name == _T("maxwidth"))
        SetMaxWidth(ParseNumber(pstrValue));
    else if (name == _T("maxheight"))
        SetMaxHeight(ParseNumber(pstrValue));
    else if (name == _T("name"))
        SetName(pstrValue);
    else if (name == _T("text"))
        SetText(pstrValue);
    else if (name == _T("tooltip"))
        SetToolTip(pstrValue);
    else if (name == _T("userdata"))
        SetUserData(pstrValue);
    else if (name == _T("enabled"))
        SetEnabled(ParseBool(pstrValue));
    else if (name == _T("mouse"))
        SetMouseEnabled(ParseBool(pstrValue));
    else if (name == _T("keyboard"))
        SetKeyboardEnabled(ParseBool(pstrValue));
    else if (name == _T("visible"))
        SetVisible(ParseBool(pstrValue));
    else if (name == _T("float"))
        SetFloat(ParseBool(pstrValue));
    else if (name == _T("shortcut"))
        SetShortcut(pstrValue[0]);
    else if (name == _T("menu"))
        SetContextMenuUsed(ParseBool(pstrValue));
    else if (name == _T("virtualwnd"))
        SetVirtualWnd(pstrValue);
    else if (name == _T("colorhsl"))
        SetColorHSL(ParseBool(pstrValue));
}

// Pairs are applied in list order, so a later pair for the same name overrides an earlier one.
// Returns this so calls can be chained.
CControlUI* CControlUI::ApplyAttributeList(LPCTSTR pstrList)
{
    for (const auto& pair : ParseAttributeList(pstrList)) SetAttribute(pair.first.c_str(), pair.second.c_str());
    return this;
}

// Returns the fixed size whatever room is offered.
SIZE CControlUI::EstimateSize(SIZE szAvailable) { return m_cxyFixed; }

// Nothing is drawn when the paint rectangle misses the control. Layers are drawn from the bottom
// up, so the border ends on top of the background, images and text.
void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintText(hDC);
    PaintBorder(hDC);
}

void CControlUI::SetColorHSL(bool bColorHSL)
{
    m_bColorHSL = bColorHSL;
    Invalidate();
}

// The colour is returned unchanged unless this control opted in through colorhsl and the manager's
// global HSL setting is on. Only then is it shifted by the global hue, saturation and lightness.
DWORD CControlUI::GetAdjustColor(DWORD dwColor) const
{
    if (!m_bColorHSL || !CPaintManagerUI::IsUseHSL()) return dwColor;
    short h, s, l;
    CPaintManagerUI::GetHSL(&h, &s, &l);
    return CRenderEngine::AdjustColor(dwColor, h, s, l);
}

void CControlUI::PaintBkColor(HDC hDC)
{
    // A background colour of 0 means no background. bkcolor3 is used only when bkcolor2 is set,
    // giving a gradient of two or three stops.
    if (m_dwBackColor == 0) return;
    // Round corners clip the background to the border's shape.
    const int saved = HasRoundBorder() ? ::SaveDC(hDC) : 0;
    // If SaveDC fails it returns 0, so the background is drawn without the round clip and no
    // restore is attempted.
    if (saved != 0) CRenderEngine::ClipToRoundRect(hDC, m_rcItem, m_cxyBorderRound);
    if (m_dwBackColor2 != 0) {
        std::vector<DWORD> stops = {GetAdjustColor(m_dwBackColor), GetAdjustColor(m_dwBackColor2)};
        if (m_dwBackColor3 != 0) stops.push_back(GetAdjustColor(m_dwBackColor3));
        CRenderEngine::DrawVerticalGradient(hDC, m_rcItem, stops);
    } else
        CRenderEngine::DrawColor(hDC, m_rcItem, GetAdjustColor(m_dwBackColor));
    if (saved != 0) ::RestoreDC(hDC, saved);
}

void CControlUI::PaintBkImage(HDC hDC)
{
    // If drawing fails, the image string is cleared. The failed image is then not tried again on
    // later paints until it is set again.
    if (!m_sBkImage.IsEmpty() && !DrawImage(hDC, m_sBkImage)) m_sBkImage.Empty();
}

void CControlUI::PaintStatusImage(HDC hDC) {}
void CControlUI::PaintText(HDC hDC) {}

void CControlUI::PaintBorder(HDC hDC)
{
    // The focus border colour is used while focused, but only when one is set. A resulting colour
    // of 0 draws no border.
    const DWORD color = (m_bFocused && m_dwFocusBorderColor != 0) ? m_dwFocusBorderColor : m_dwBorderColor;
    if (color == 0) return;
    // Precedence: per-side sizes first, then a round border, then a styled border, then a solid
    // one. With no per-side sizes and a single size of 0, nothing is drawn.
    if (HasBorderPerSide())
        CRenderEngine::DrawBorderSides(hDC, m_rcItem, m_rcBorderSize, GetAdjustColor(color));
    else if (m_nBorderSize > 0 && HasRoundBorder())
        CRenderEngine::DrawRoundBorder(hDC, m_rcItem, m_nBorderSize, m_cxyBorderRound, GetAdjustColor(color),
                                       m_nBorderStyle);
    else if (m_nBorderSize > 0 && m_nBorderStyle != PS_SOLID)
        CRenderEngine::DrawStyledBorder(hDC, m_rcItem, m_nBorderSize, GetAdjustColor(color), m_nBorderStyle);
    else if (m_nBorderSize > 0)
        CRenderEngine::DrawBorder(hDC, m_rcItem, m_nBorderSize, GetAdjustColor(color));
}

void CControlUI::DoPostPaint(HDC hDC, const RECT& rcPaint) {}

bool CControlUI::DrawImage(HDC hDC, LPCTSTR pStrImage)
{
    // The image string is drawn against the control's whole rectangle.
    return CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, pStrImage);
}

} // namespace ZelUI
