// CTabLayoutUI: shows exactly one child, the selected page; the others are hidden.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CTabLayoutUI : public CContainerUI
{
public:
    CTabLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl) override;
    void RemoveAll() override;
    int GetCurSel() const { return m_iCurSel; }
    bool SelectItem(int iIndex);
    bool SelectItem(CControlUI* pControl);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    int m_iCurSel;
};

} // namespace ZelUI
