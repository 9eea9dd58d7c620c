// CHorizontalLayoutUI: stacks its children left to right (linear_layout.h holds the rule).
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CHorizontalLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

protected:
    SIZE PlaceChildren(const RECT& view) override;
};

} // namespace ZelUI
