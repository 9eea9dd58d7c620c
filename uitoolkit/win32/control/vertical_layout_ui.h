// CVerticalLayoutUI: stacks its children top to bottom (linear_layout.h holds the rule).
#pragma once

#include "container_ui.h"
#include "layout_separator.h"

namespace ZelUI {

class CVerticalLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(TEventUI& event) override;
    // The separator strip answers hit tests before the children under it.
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    CLayoutSeparator& Separator() { return m_separator; }

protected:
    SIZE PlaceChildren(const RECT& view) override;

private:
    CLayoutSeparator m_separator{true};
};

} // namespace ZelUI
