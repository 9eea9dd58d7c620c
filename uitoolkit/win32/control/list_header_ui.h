// CListHeaderUI: the header row of a list, a horizontal layout of CListHeaderItemUI. The list hides an
// empty header.
#pragma once

#include "horizontal_layout_ui.h"

namespace ZelUI {

class CListHeaderUI : public CHorizontalLayoutUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListHeaderUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    SIZE EstimateSize(SIZE szAvailable) override;
};

} // namespace ZelUI
