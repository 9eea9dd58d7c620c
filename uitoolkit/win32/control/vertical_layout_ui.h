// CVerticalLayoutUI: stacks its children top to bottom (linear_layout.h holds the rule).
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CVerticalLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

protected:
    SIZE PlaceChildren(const RECT& view) override;
};

} // namespace ZelUI
