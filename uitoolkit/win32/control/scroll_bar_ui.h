// CScrollBarUI: the scroll bar of containers and lists.
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CScrollBarUI : public CControlUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
