// CSliderUI: a progress bar with a thumb the user drags; dragging arrives with the controls' behaviour.
#pragma once

#include "progress_ui.h"

namespace ZelUI {

class CSliderUI : public CProgressUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
