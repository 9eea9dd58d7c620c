// CListHeaderItemUI: one column title of a list header.
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CListHeaderItemUI : public CControlUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
