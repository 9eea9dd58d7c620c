// CCheckBoxUI: an option that toggles when activated (unless it is in a group).
#pragma once

#include "option_ui.h"

namespace ZelUI {

class CCheckBoxUI : public COptionUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
