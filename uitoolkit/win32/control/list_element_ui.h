// CListElementUI: the plain list item, a label with an index, an owner and a selected state.
#pragma once

#include "label_ui.h"
#include "list_item_state.h"

namespace ZelUI {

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
    // The owner's item font, alignment, padding and state colours fill in what the item does not set.
    void PaintText(HDC hDC) override;

protected:
    bool m_bHot = false;
};

} // namespace ZelUI
