// CTextUI: a label for longer texts with links; the tagged text it shows comes with the render engine.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CTextUI : public CLabelUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
