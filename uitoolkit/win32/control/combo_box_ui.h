// CComboBoxUI: a combo with an arrow image.
#pragma once

#include "combo_ui.h"

namespace ZelUI {

class CComboBoxUI : public CComboUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
