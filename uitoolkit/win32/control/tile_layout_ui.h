// CTileLayoutUI: lays its children out in a grid of equal cells.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CTileLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
