#include "container_ui.h"

#include "attribute_values.h"
#include "linear_layout_arithmetic.h"
#include "paint_manager.h"

namespace ZelUI {

CContainerUI::CContainerUI()
    : m_rcInset{0, 0, 0, 0}, m_iChildPadding(0), m_bAutoDestroy(true), m_bDelayedDestroy(true),
      m_bMouseChildEnabled(true)
{
}

CContainerUI::~CContainerUI()
{
    m_bDelayedDestroy = false; // the container itself is going: its children go now
    RemoveAll();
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
    if (m_pManager != NULL) m_pManager->InitControls(pControl, this);
    if (!m_items.InsertAt(iIndex, pControl)) return false;
    if (!IsVisible()) pControl->SetInternVisible(false);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* pControl)
{
    const int index = m_items.Find(pControl);
    return index >= 0 && CContainerUI::RemoveAt(index);
}

bool CContainerUI::RemoveAt(int iIndex)
{
    CControlUI* control = GetChildAt(iIndex);
    if (control == NULL || !m_items.Remove(iIndex)) return false;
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
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetMouseEnabled(bool bEnabled) { CControlUI::SetMouseEnabled(bEnabled); }

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    for (int i = 0; i < m_items.GetSize(); ++i) GetChildAt(i)->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return NULL;
    if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return NULL;
    const bool hitTest = (uFlags & UIFIND_HITTEST) != 0;
    if (hitTest) {
        if (!::PtInRect(&m_rcItem, *static_cast<LPPOINT>(pData))) return NULL;
        if (!m_bMouseChildEnabled) return m_bMouseEnabled ? Proc(this, pData) : NULL;
    }
    if ((uFlags & UIFIND_ME_FIRST) != 0) {
        CControlUI* found = (hitTest && !m_bMouseEnabled) ? NULL : Proc(this, pData);
        if (found != NULL) return found;
    }
    const RECT inner = InnerRect();
    const int count = m_items.GetSize();
    for (int n = 0; n < count; ++n) {
        const int i = (uFlags & UIFIND_TOP_FIRST) != 0 ? count - 1 - n : n;
        CControlUI* child = GetChildAt(i);
        if (hitTest && !child->IsFloat() && !::PtInRect(&inner, *static_cast<LPPOINT>(pData))) continue;
        CControlUI* found = child->FindControl(Proc, pData, uFlags);
        if (found != NULL) return found;
    }
    if ((uFlags & UIFIND_ME_FIRST) == 0 && !(hitTest && !m_bMouseEnabled)) return Proc(this, pData);
    return NULL;
}

static CControlUI* CALLBACK FindByName(CControlUI* control, LPVOID data)
{
    return control->GetName() == static_cast<LPCTSTR>(data) ? control : NULL;
}

CControlUI* CContainerUI::FindSubControl(LPCTSTR pstrSubControlName)
{
    return FindControl(FindByName, const_cast<LPTSTR>(pstrSubControlName), UIFIND_ALL);
}

RECT CContainerUI::InnerRect() const
{
    return RECT{m_rcItem.left + m_rcInset.left, m_rcItem.top + m_rcInset.top, m_rcItem.right - m_rcInset.right,
                m_rcItem.bottom - m_rcInset.bottom};
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    const RECT inner = InnerRect();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = GetChildAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat())
            SetFloatPos(i);
        else
            child->SetPos(inner, false);
    }
}

void CContainerUI::SetFloatPos(int iIndex)
{
    CControlUI* child = GetChildAt(iIndex);
    if (child == NULL || !child->IsVisible() || !child->IsFloat()) return;
    const SIZE xy = child->GetFixedXY();
    const int width = child->GetFixedWidth();
    const int height = child->GetFixedHeight();
    const ImageRect container = {m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
    const ImageRect r = ComputeFloatRect(container, xy.cx, xy.cy, width, height);
    RECT rc = {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
               static_cast<LONG>(r.bottom)};
    child->SetPos(rc, false);
}

void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintText(hDC);
    const int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcTemp.left, rcTemp.top, rcTemp.right, rcTemp.bottom);
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = GetChildAt(i);
        if (!child->IsVisible()) continue;
        RECT childPaint;
        if (::IntersectRect(&childPaint, &rcTemp, &child->GetPos())) child->DoPaint(hDC, childPaint);
    }
    ::RestoreDC(hDC, saved);
    PaintBorder(hDC); // over the children, so a container's border frames its content
}

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    long n[4];
    if (_tcscmp(pstrName, _T("inset")) == 0) {
        ParseNumberList(pstrValue, n, 4);
        SetInset(RECT{n[0], n[1], n[2], n[3]});
    } else if (_tcscmp(pstrName, _T("childpadding")) == 0)
        SetChildPadding(ParseNumber(pstrValue));
    else if (_tcscmp(pstrName, _T("mousechild")) == 0)
        SetMouseChildEnabled(ParseBool(pstrValue));
    else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
