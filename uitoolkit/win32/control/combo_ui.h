// CComboUI: a box showing the selected item of a list that drops down in a window of its own. The items
// (list elements, as in a list) belong to the combo; while the drop-down is open they are lent to its
// window and come back when it closes. Choosing an item, by mouse in the drop-down or with the Up and
// Down keys, sends "itemselect" with the new and previous index; opening sends "dropdown".
#pragma once

#include "container_ui.h"
#include "list_interfaces.h"

namespace ZelUI {

class CComboDropWindow;

class CComboUI : public CContainerUI, public IListOwnerUI
{
public:
    CComboUI();
    ~CComboUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    // The selected item's text.
    CUIString GetText() const override;

    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl) override;
    bool RemoveAt(int iIndex) override;
    void RemoveAll() override;

    int GetCurSel() const override { return m_iCurSel; }
    bool SelectItem(int iIndex, bool bTakeFocus = false) override;

    // Opens the drop-down; false when there is nothing to show.
    bool Activate() override;
    bool IsDropped() const { return m_pDropWindow != NULL; }
    // Closes an open drop-down (its items come back at once).
    void CloseDropDown();
    SIZE GetDropBoxSize() const { return m_szDropBox; }
    const CUIString& GetDropBoxAttributeList() const { return m_sDropBoxAttributes; }
    RECT GetTextPadding() const { return m_rcTextPadding; }
    const ListItemLook* GetItemLook() const override { return &m_itemLook; }

    void DoInit() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CContainerUI::SetPos;
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    void SetVisible(bool bVisible = true) override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    // The rectangle the selected item's text is drawn in.
    virtual RECT TextRect() const;

private:
    friend class CComboDropWindow;
    // Called by the drop-down window as it goes: the items are the combo's again.
    void TakeBackItems();
    void Renumber(int from);

    int m_iCurSel;
    bool m_bHot;
    bool m_bPushed;
    CComboDropWindow* m_pDropWindow;
    SIZE m_szDropBox;
    CUIString m_sDropBoxAttributes;
    RECT m_rcTextPadding;
    ListItemLook m_itemLook;
    CUIString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage;
};

} // namespace ZelUI
