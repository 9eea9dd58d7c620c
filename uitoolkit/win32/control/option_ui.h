// COptionUI: a button with a selected state. Options that share a "group" name are exclusive: selecting
// one unselects the others silently, and only the newly selected one sends "selectchanged".
#pragma once

#include "button_ui.h"

namespace ZelUI {

class COptionUI : public CButtonUI
{
public:
    COptionUI();
    ~COptionUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    bool Activate() override;
    LPCTSTR GetGroup() const { return m_sGroupName; }
    void SetGroup(LPCTSTR pStrGroupName = NULL);
    bool IsSelected() const { return m_bSelected; }
    virtual void Selected(bool bSelected);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    DWORD StateTextColor() const override;

    bool m_bSelected;
    CUIString m_sGroupName;
    CUIString m_sSelectedImage;
    CUIString m_sSelectedHotImage;
    DWORD m_dwSelectedBkColor;
    DWORD m_dwSelectedTextColor;
};

} // namespace ZelUI
