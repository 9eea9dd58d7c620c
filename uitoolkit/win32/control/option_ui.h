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
    // For the manager that drops all its groups: this option no longer is in any.
    void ForgetGroupManager() { m_pGroupManager = NULL; }
    bool Activate() override;
    LPCTSTR GetGroup() const { return m_sGroupName; }
    void SetGroup(LPCTSTR pStrGroupName = NULL);
    bool IsSelected() const { return m_bSelected; }
    virtual void Selected(bool bSelected);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    void JoinGroup();
    void LeaveGroup();

    DWORD StateTextColor() const override;

    bool m_bSelected;
    CUIString m_sGroupName;
    // The manager whose group holds this option now, which may differ from m_pManager while the builder
    // lends the manager and takes it back: the option leaves exactly that group when it goes.
    CPaintManagerUI* m_pGroupManager;
    CUIString m_sSelectedImage;
    CUIString m_sSelectedHotImage;
    DWORD m_dwSelectedBkColor;
    DWORD m_dwSelectedTextColor;
};

} // namespace ZelUI
