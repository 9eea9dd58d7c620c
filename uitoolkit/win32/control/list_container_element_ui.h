// CListContainerElementUI: a list item that holds controls of its own in a row.
#pragma once

#include "horizontal_layout_ui.h"
#include "list_item_state.h"

namespace ZelUI {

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
