// List items. CListElementUI is the plain item with an index, an owner and a selected state;
// CListLabelElementUI shows a text and reacts to the mouse ("itemclick", then selecting itself through its
// list; a double click or Return activates it: "itemactivate"); CListTextElementUI is the text item of
// lists with columns. CListContainerElementUI is an item that holds controls of its own.
#pragma once

#include "horizontal_layout_ui.h"
#include "label_ui.h"
#include "list_interfaces.h"

namespace ZelUI {

// The item behaviour shared by the plain and the container elements.
class CListItemState : public IListItemUI
{
public:
    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int iIndex) override { m_iIndex = iIndex; }
    IListOwnerUI* GetOwner() override { return m_pOwner; }
    void SetOwner(CControlUI* pOwner) override;
    bool IsSelected() const override { return m_bSelected; }

protected:
    // Mouse and keyboard handling common to list items; returns true when the event was consumed.
    bool HandleItemEvent(CControlUI& self, TEventUI& event, bool& hot);
    void SelectThroughOwner(CControlUI& self);
    bool SetSelectedState(CControlUI& self, bool bSelect);
    bool ActivateItem(CControlUI& self);
    void PaintItemState(CControlUI& self, HDC hDC, bool hot) const;

    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = NULL;
    bool m_bSelected = false;
};

class CListElementUI : public CLabelUI, public CListItemState
{
public:
    LPCTSTR GetClass() const override { return _T("ListElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override { return UIFLAG_WANTRETURN; }
    bool Select(bool bSelect = true) override;
    bool Activate() override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    bool m_bHot = false;
};

class CListLabelElementUI : public CListElementUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListLabelElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(TEventUI& event) override;
};

class CListTextElementUI : public CListLabelElementUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListTextElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

class CListContainerElementUI : public CHorizontalLayoutUI, public CListItemState
{
public:
    LPCTSTR GetClass() const override { return _T("ListContainerElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override { return UIFLAG_WANTRETURN; }
    bool Select(bool bSelect = true) override;
    bool Activate() override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    bool m_bHot = false;
};

} // namespace ZelUI
