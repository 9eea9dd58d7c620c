// CComboUI: a drop-down list whose items open in a window of their own.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CComboUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
